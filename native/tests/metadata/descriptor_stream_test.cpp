#include "metadata/descriptor_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <string>

#include "files/descriptor.h"
#include "fixtures.h"

namespace calyphon::metadata {
namespace {

using TagLib::ByteVector;

constexpr long k4GiB = 1L << 32;

std::string read_at(int fd, long offset, std::size_t size) {
  std::string bytes(size, '\0');
  bytes.resize(static_cast<std::size_t>(files::pread_full(fd, bytes.data(), size, offset)));
  return bytes;
}

// A file past 4 GiB that takes no room: a hole with a few bytes written above the 32-bit line.
TEST(DescriptorStream, OffsetsAndLengthsPast4GiB) {
  test::TempDir dir;
  files::Descriptor file{::open(dir.file("big").c_str(), O_RDWR | O_CREAT, 0600)};
  ASSERT_EQ(::ftruncate(file.fd, k4GiB + 10), 0);
  ASSERT_EQ(files::pwrite_all(file.fd, "0123456789", k4GiB), 0);
  DescriptorStream stream(file.fd, "big");
  EXPECT_EQ(stream.length(), k4GiB + 10);

  stream.seek(-7, TagLib::IOStream::End);
  EXPECT_EQ(stream.tell(), k4GiB + 3);
  EXPECT_EQ(stream.readBlock(100), ByteVector("3456789"));
  EXPECT_EQ(stream.tell(), k4GiB + 10);

  stream.seek(k4GiB + 1);
  stream.writeBlock("ab");
  EXPECT_EQ(read_at(file.fd, k4GiB, 10), "0ab3456789");

  // Growing and shrinking move only the bytes after the change.
  stream.insert("XYZ", static_cast<unsigned long>(k4GiB + 5), 1);
  EXPECT_EQ(stream.length(), k4GiB + 12);
  EXPECT_EQ(read_at(file.fd, k4GiB, 12), "0ab34XYZ6789");
  stream.removeBlock(static_cast<unsigned long>(k4GiB + 1), 4);
  EXPECT_EQ(stream.length(), k4GiB + 8);
  EXPECT_EQ(read_at(file.fd, k4GiB, 8), "0XYZ6789");
  EXPECT_EQ(stream.error(), 0);
}

// Moving a tail longer than the stream's buffer, both ways, keeps every byte in order.
TEST(DescriptorStream, InsertAndRemoveMoveLongTailsIntact) {
  test::TempDir dir;
  files::Descriptor file{::open(dir.file("f").c_str(), O_RDWR | O_CREAT, 0600)};
  std::string contents;
  for (int i = 0; contents.size() < (3u << 20) + 17; ++i) contents += std::to_string(i) + ",";
  ASSERT_EQ(files::pwrite_all(file.fd, contents, 0), 0);
  DescriptorStream stream(file.fd, "f");
  const std::string inserted(5000, '#');
  stream.insert(ByteVector(inserted.data(), static_cast<unsigned int>(inserted.size())), 100, 10);
  std::string expected = contents;
  expected.replace(100, 10, inserted);
  EXPECT_EQ(read_at(file.fd, 0, contents.size() + 10000), expected);
  stream.removeBlock(50, 4000);
  expected.erase(50, 4000);
  EXPECT_EQ(read_at(file.fd, 0, contents.size() + 10000), expected);
  EXPECT_EQ(stream.error(), 0);
}

// A write that fails is kept for the caller, since TagLib does not look.
TEST(DescriptorStream, KeepsTheFirstFailure) {
  test::TempDir dir;
  test::write_file(dir.file("r"), "read only");
  files::Descriptor file{::open(dir.file("r").c_str(), O_RDONLY)};
  DescriptorStream stream(file.fd, "r");
  EXPECT_EQ(stream.readBlock(4), ByteVector("read"));
  stream.writeBlock("x");
  EXPECT_EQ(stream.error(), EBADF);
}

}  // namespace
}  // namespace calyphon::metadata
