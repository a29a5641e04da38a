#include "services/dialog_service.h"

#include <glib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/dialogs.h"

namespace calyphon::services {
namespace {

std::vector<shell::FileFilter> filters_of(const Json& filters) {
  std::vector<shell::FileFilter> out;
  if (!filters.is_array()) return out;
  for (const auto& f : filters) {
    if (!f.is_object()) continue;
    shell::FileFilter filter;
    if (f.contains("name") && f["name"].is_string()) filter.name = f["name"].get<std::string>();
    if (f.contains("extensions") && f["extensions"].is_array())
      for (const auto& ext : f["extensions"])
        if (ext.is_string()) filter.patterns.push_back(any_case_pattern(ext.get<std::string>()));
    out.push_back(std::move(filter));
  }
  return out;
}

void show_chooser(const ServiceArgs& a, shell::Request& r, bool save) {
  shell::FileChoice choice;
  choice.title = a.optional_text("title");
  const bool directory = !save && a.flag("directory", false);
  choice.multiple = !save && a.flag("multiple", false);
  choice.default_path = a.optional_text("defaultPath");
  choice.kind = save        ? shell::FileChoice::Kind::Save
                : directory ? shell::FileChoice::Kind::OpenFolder
                            : shell::FileChoice::Kind::Open;
  if (!directory) choice.filters = filters_of(a.value("filters"));
  // The request rides with the dialog until its response.
  auto request = std::make_shared<shell::Request>(std::move(r));
  shell::choose_files(choice, [request, multiple = choice.multiple](std::optional<std::vector<std::string>> paths) {
    if (!paths)
      request->resolve(nullptr);
    else if (multiple)
      request->resolve(Json(*paths));
    else
      request->resolve(paths->empty() ? Json(nullptr) : Json(paths->front()));
  });
}

void show_message(const ServiceArgs& a, shell::Request& r, shell::MessageBox::Buttons buttons) {
  shell::MessageBox box;
  box.message = a.long_text("message");
  box.title = a.optional_text("title");
  const auto kind = a.optional_text("kind").value_or("info");
  box.ok_label = a.optional_text("okLabel");
  box.cancel_label = a.optional_text("cancelLabel");
  box.kind = kind == "warning" ? shell::MessageBox::Kind::Warning
             : kind == "error" ? shell::MessageBox::Kind::Error
                               : shell::MessageBox::Kind::Info;
  box.buttons = buttons;
  auto request = std::make_shared<shell::Request>(std::move(r));
  // A plain message answers nothing; a question answers the user's choice.
  const bool answers_nothing = buttons == shell::MessageBox::Buttons::Ok;
  shell::show_message_box(box, [request, answers_nothing](bool chosen) {
    if (answers_nothing)
      request->resolve(nullptr);
    else
      request->resolve(chosen);
  });
}

}  // namespace

std::string any_case_pattern(const std::string& extension) {
  std::string pattern = "*.";
  for (char c : extension) {
    if (g_ascii_isalpha(c)) {
      pattern += '[';
      pattern += g_ascii_tolower(c);
      pattern += g_ascii_toupper(c);
      pattern += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']') {
      // A wildcard in an extension is taken literally: only a bracketed character is.
      pattern += '[';
      pattern += c;
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

DialogService::DialogService() : CommandService("dialog") {
  deferred("open", [](auto&, const ServiceArgs& a, shell::Request& r) { show_chooser(a, r, false); });
  deferred("save", [](auto&, const ServiceArgs& a, shell::Request& r) { show_chooser(a, r, true); });
  using Buttons = shell::MessageBox::Buttons;
  deferred("ask", [](auto&, const ServiceArgs& a, shell::Request& r) { show_message(a, r, Buttons::YesNo); });
  deferred("confirm", [](auto&, const ServiceArgs& a, shell::Request& r) { show_message(a, r, Buttons::OkCancel); });
  deferred("message", [](auto&, const ServiceArgs& a, shell::Request& r) { show_message(a, r, Buttons::Ok); });
}

}  // namespace calyphon::services
