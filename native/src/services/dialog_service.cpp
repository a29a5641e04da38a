#include "services/dialog_service.h"

#include <gtk/gtk.h>

#include <memory>

namespace calyphon::services {
namespace {

GtkWindow* active_window() {
  GtkWindow* found = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next)
    if (gtk_window_is_active(GTK_WINDOW(l->data))) found = GTK_WINDOW(l->data);
  g_list_free(all);
  return found;
}

// The request rides with the dialog until its response; freed with it.
struct Pending {
  shell::Request request;
  bool multiple = false;         // file choosers: answer a list
  bool answers_nothing = false;  // plain messages: answer null
};

void add_filters(GtkFileChooser* chooser, const Json& filters) {
  if (!filters.is_array()) return;
  for (const auto& f : filters) {
    if (!f.is_object()) continue;
    GtkFileFilter* filter = gtk_file_filter_new();
    if (f.contains("name") && f["name"].is_string()) gtk_file_filter_set_name(filter, f["name"].get<std::string>().c_str());
    if (f.contains("extensions") && f["extensions"].is_array())
      for (const auto& ext : f["extensions"])
        if (ext.is_string()) gtk_file_filter_add_pattern(filter, any_case_pattern(ext.get<std::string>()).c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

void on_chooser_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  if (response != GTK_RESPONSE_ACCEPT) {
    pending->request.resolve(nullptr);
  } else {
    Json paths = Json::array();
    GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    for (GSList* n = names; n; n = n->next) paths.push_back(static_cast<const char*>(n->data));
    g_slist_free_full(names, g_free);
    if (pending->multiple) pending->request.resolve(std::move(paths));
    else pending->request.resolve(paths.empty() ? Json(nullptr) : paths[0]);
  }
  g_object_unref(dialog);
}

void show_chooser(const ServiceArgs& a, shell::Request& r, bool save) {
  const auto title = a.optional_text("title");
  const bool directory = !save && a.flag("directory", false);
  const bool multiple = !save && a.flag("multiple", false);
  const auto default_path = a.optional_text("defaultPath");
  const GtkFileChooserAction action = save        ? GTK_FILE_CHOOSER_ACTION_SAVE
                                      : directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                  : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(title ? title->c_str() : nullptr, active_window(),
                                                             action, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_select_multiple(chooser, multiple);
  if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  if (!directory) add_filters(chooser, a.value("filters"));
  if (default_path) {
    if (g_file_test(default_path->c_str(), G_FILE_TEST_IS_DIR)) {
      gtk_file_chooser_set_current_folder(chooser, default_path->c_str());
    } else if (save) {
      gchar* folder = g_path_get_dirname(default_path->c_str());
      gchar* name = g_path_get_basename(default_path->c_str());
      if (g_path_is_absolute(default_path->c_str())) gtk_file_chooser_set_current_folder(chooser, folder);
      gtk_file_chooser_set_current_name(chooser, name);
      g_free(folder);
      g_free(name);
    } else {
      gtk_file_chooser_set_filename(chooser, default_path->c_str());
    }
  }
  auto* pending = new Pending{std::move(r), multiple, false};
  g_signal_connect(dialog, "response", G_CALLBACK(on_chooser_response), pending);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

enum class Question { Ask, Confirm, Message };

void on_message_response(GtkDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  if (pending->answers_nothing) pending->request.resolve(nullptr);
  else pending->request.resolve(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES);
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

void show_message(const ServiceArgs& a, shell::Request& r, Question question) {
  const std::string message = a.long_text("message");
  const auto title = a.optional_text("title");
  const auto kind = a.optional_text("kind").value_or("info");
  const auto ok_label = a.optional_text("okLabel");
  const auto cancel_label = a.optional_text("cancelLabel");
  const GtkMessageType type = kind == "warning" ? GTK_MESSAGE_WARNING
                              : kind == "error" ? GTK_MESSAGE_ERROR
                                                : GTK_MESSAGE_INFO;
  GtkWidget* dialog = gtk_message_dialog_new(active_window(), GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s",
                                             message.c_str());
  if (title) gtk_window_set_title(GTK_WINDOW(dialog), title->c_str());
  GtkDialog* d = GTK_DIALOG(dialog);
  switch (question) {
    case Question::Ask:
      gtk_dialog_add_button(d, cancel_label ? cancel_label->c_str() : "_No", GTK_RESPONSE_NO);
      gtk_dialog_add_button(d, ok_label ? ok_label->c_str() : "_Yes", GTK_RESPONSE_YES);
      gtk_dialog_set_default_response(d, GTK_RESPONSE_YES);
      break;
    case Question::Confirm:
      gtk_dialog_add_button(d, cancel_label ? cancel_label->c_str() : "_Cancel", GTK_RESPONSE_CANCEL);
      gtk_dialog_add_button(d, ok_label ? ok_label->c_str() : "_OK", GTK_RESPONSE_OK);
      gtk_dialog_set_default_response(d, GTK_RESPONSE_OK);
      break;
    case Question::Message:
      gtk_dialog_add_button(d, ok_label ? ok_label->c_str() : "_OK", GTK_RESPONSE_OK);
      break;
  }
  auto* pending = new Pending{std::move(r), false, question == Question::Message};
  g_signal_connect(dialog, "response", G_CALLBACK(on_message_response), pending);
  gtk_widget_show_all(dialog);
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
  deferred("ask", [](auto&, const ServiceArgs& a, shell::Request& r) { show_message(a, r, Question::Ask); });
  deferred("confirm", [](auto&, const ServiceArgs& a, shell::Request& r) { show_message(a, r, Question::Confirm); });
  deferred("message", [](auto&, const ServiceArgs& a, shell::Request& r) { show_message(a, r, Question::Message); });
}

}  // namespace calyphon::services
