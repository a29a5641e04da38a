// Build tool: compresses every file below a page folder with brotli and writes a C++ source that
// carries them, keyed by their path below the folder with a leading "/".
//
//   embed_page_files <page folder> <out.cpp> <out.bin> <function name>
//
// The compressed bytes go to <out.bin>, which <out.cpp> pulls in with the assembler's .incbin:
// the page is tens of megabytes (fonts), far too much for the compiler as array literals.

#include <brotli/encode.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct PageFile {
  std::string key;
  std::string compressed;
  std::size_t original_size = 0;
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string compress(const std::string& data, int quality) {
  std::size_t size = BrotliEncoderMaxCompressedSize(data.size());
  if (size == 0) size = data.size() + 1024;
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                             reinterpret_cast<const std::uint8_t*>(data.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data())))
    throw std::runtime_error("brotli could not compress a file");
  out.resize(size);
  return out;
}

// A C++ string literal for any bytes; octal escapes, since a hex escape would swallow the digits after it.
std::string literal(const std::string& text) {
  std::ostringstream out;
  out << '"';
  for (unsigned char c : text) {
    if (c == '"' || c == '\\')
      out << '\\' << c;
    else if (c >= 0x20 && c < 0x7f && c != '?')
      out << c;
    else
      out << '\\' << static_cast<char>('0' + (c >> 6)) << static_cast<char>('0' + ((c >> 3) & 7))
          << static_cast<char>('0' + (c & 7));
  }
  out << '"';
  return out.str();
}

// The path as the assembler reads it inside double quotes.
std::string assembler_path(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Formats that are compressed already gain nothing from brotli's slowest settings.
int quality_for(const fs::path& path) {
  static const std::vector<std::string> kPacked{".woff2", ".woff", ".png", ".jpg", ".jpeg", ".webp", ".gif", ".ico"};
  return std::find(kPacked.begin(), kPacked.end(), path.extension().string()) != kPacked.end() ? 5 : BROTLI_MAX_QUALITY;
}

std::vector<PageFile> collect(const fs::path& root) {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());

  std::vector<PageFile> files(paths.size());
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failure_mutex;
  auto work = [&] {
    for (std::size_t i; (i = next++) < paths.size();) {
      try {
        std::string data = read_file(paths[i]);
        files[i] = PageFile{"/" + fs::relative(paths[i], root).generic_string(), compress(data, quality_for(paths[i])),
                            data.size()};
      } catch (...) {
        std::lock_guard lock(failure_mutex);
        failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> workers;
  for (unsigned n = std::max(1u, std::thread::hardware_concurrency()); n > 0; --n) workers.emplace_back(work);
  for (auto& w : workers) w.join();
  if (failure) std::rethrow_exception(failure);
  return files;
}

// Writes `content` unless the file holds it already; answers whether it wrote.
bool write_if_changed(const fs::path& path, const std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (in && std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) == content)
    return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: embed_page_files <page folder> <out.cpp> <out.bin> <function name>\n";
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path out_cpp = argv[2];
  const fs::path out_bin = argv[3];
  const std::string function = argv[4];
  try {
    if (!fs::is_directory(root))
      throw std::runtime_error("the page folder " + root.string() +
                               " does not exist: build the page first (npm run build in ui/)");
    std::vector<PageFile> files = collect(root);

    std::string blob;
    std::ostringstream table;
    for (const auto& f : files) {
      table << "    {" << literal(f.key) << ", blob + " << blob.size() << ", " << f.compressed.size() << ", "
            << f.original_size << "},\n";
      blob += f.compressed;
    }
    const std::string symbol = "calyphon_page_blob_" + function;
    std::ostringstream src;
    src << "// Generated by embed_page_files from " << root.generic_string() << "; do not edit.\n"
        << "#include \"manifest/page_files.h\"\n\n"
        << "namespace calyphon::manifest {\nstd::span<const EmbeddedFile> " << function << "();\n}\n\n";
    if (files.empty()) {
      src << "std::span<const calyphon::manifest::EmbeddedFile> calyphon::manifest::" << function
          << "() { return {}; }\n";
    } else {
      src << "__asm__(\".pushsection .rodata\\n.balign 16\\n.globl " << symbol << "\\n"
          << symbol << ":\\n.incbin \\\"" << assembler_path(fs::absolute(out_bin).generic_string())
          << "\\\"\\n.popsection\\n\");\n"
          << "extern \"C\" const unsigned char " << symbol << "[];\n\n"
          << "namespace {\nconst unsigned char* const blob = " << symbol << ";\n"
          << "const calyphon::manifest::EmbeddedFile files[] = {\n"
          << table.str() << "};\n}  // namespace\n\n"
          << "std::span<const calyphon::manifest::EmbeddedFile> calyphon::manifest::" << function
          << "() { return files; }\n";
    }
    write_if_changed(out_bin, blob);
    // Always newer than its inputs afterwards, and compiled again, because the bytes it pulls in
    // may have changed while its own text (keys, offsets, sizes) stayed the same.
    if (!write_if_changed(out_cpp, src.str())) fs::last_write_time(out_cpp, fs::file_time_type::clock::now());
    std::cout << "embedded " << files.size() << " page files, " << blob.size() << " bytes compressed\n";
  } catch (const std::exception& e) {
    std::cerr << "embed_page_files: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
