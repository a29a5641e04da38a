#include "shell/gtk/page_scheme.h"

#include <exception>

#include "shell/bridge_message.h"
#include "shell/content_type.h"
#include "shell/gtk/main_thread.h"

namespace calyphon::shell::gtk {
namespace {

// The body's bytes pass to WebKit as they are, not copied: a page file can be megabytes.
GBytes* bytes_taking(std::string body) {
  auto* held = new std::string(std::move(body));
  return g_bytes_new_with_free_func(
      held->data(), held->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, held);
}

void respond(WebKitURISchemeRequest* request, guint status, const char* reason, std::string_view type,
             std::string body) {
  const auto size = static_cast<gint64>(body.size());
  GBytes* bytes = bytes_taking(std::move(body));
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  std::string content_type(type);
  webkit_uri_scheme_response_set_status(response, status, reason);
  webkit_uri_scheme_response_set_content_type(response, content_type.c_str());
  // fetch() reads the type from the headers only.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// The file key of a request: its path, unescaped; the bare origin means the document.
std::optional<std::string> key_of(WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (path == nullptr || *path == '\0' || std::string_view(path) == "/") return "/index.html";
  char* unescaped = g_uri_unescape_string(path, nullptr);
  if (unescaped == nullptr) return std::nullopt;
  std::string key(unescaped);
  g_free(unescaped);
  return key;
}

// The request is held until its answer is handed over, which every request gets, "not found"
// when the file could not be made.
void make_and_respond(const PageServer& server, const FileMaker& maker, WebKitURISchemeRequest* request) {
  g_object_ref(request);
  server.spawn([&maker, request, url = std::string(webkit_uri_scheme_request_get_uri(request))] {
    std::optional<MadeFile> made;
    try {
      made = maker(url);
    } catch (const std::exception&) {
      // Out of memory for a picture, say: answered as a file that cannot be made.
    }
    post_to_main([request, made = std::move(made)]() mutable {
      if (made) {
        respond(request, 200, "OK", made->content_type, std::move(made->bytes));
      } else {
        respond(request, 404, "Not Found", "text/plain; charset=utf-8", "404 Not Found\n");
      }
      g_object_unref(request);
    });
  });
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto& server = *static_cast<const PageServer*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::optional<std::string> key = is_own_page(uri ? uri : "") ? key_of(request) : std::nullopt;
  if (key) {
    if (auto maker = server.made.find(*key); maker != server.made.end()) {
      make_and_respond(server, maker->second, request);
      return;
    }
  }
  std::optional<std::string> body = key ? server.files(*key) : std::nullopt;
  if (!body) {
    respond(request, 404, "Not Found", "text/plain; charset=utf-8",
            std::string("404 Not Found: ") + (uri ? uri : "") + " is not one of the program's page files\n");
    return;
  }
  respond(request, 200, "OK", content_type_for(*key), std::move(*body));
}

}  // namespace

void serve_page_files(WebKitWebContext* context, const PageServer& server) {
  std::string scheme(kPageScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_request, const_cast<PageServer*>(&server),
                                         nullptr);
  // A secure origin, so the page has what secure contexts alone get (crypto.randomUUID, the
  // clipboard); CORS-enabled, because module scripts are fetched in CORS mode.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace calyphon::shell::gtk
