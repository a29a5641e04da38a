/*
 * Opens the platform's file chooser and simple message boxes, modal to whichever top-level window
 * is active, and reports the outcome through a callback. Each callback is moved to the heap and
 * passed as the signal's data. The response handler takes it back into a unique_ptr, releases the
 * dialog and then calls it.
 */
#include "shell/dialogs.h"

#include <gtk/gtk.h>

#include <memory>

namespace calyphon::shell {
namespace {

// The last active top-level in GTK's list wins; with none active it is null and the dialog has no
// parent.
GtkWindow* active_window() {
  GtkWindow* found = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next)
    if (gtk_window_is_active(GTK_WINDOW(l->data))) found = GTK_WINDOW(l->data);
  g_list_free(all);
  return found;
}

using ChooserDone = std::function<void(std::optional<std::vector<std::string>>)>;
using BoxDone = std::function<void(bool)>;

void on_chooser_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  // Owning the callback here frees it when this handler returns.
  std::unique_ptr<ChooserDone> done(static_cast<ChooserDone*>(data));
  std::optional<std::vector<std::string>> paths;
  // Any answer but accept, such as cancelling or closing the window, gives no paths at all, which
  // differs from an accepted but empty list.
  if (response == GTK_RESPONSE_ACCEPT) {
    paths.emplace();
    GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    for (GSList* n = names; n; n = n->next) paths->push_back(static_cast<const char*>(n->data));
    g_slist_free_full(names, g_free);
  }
  // The native chooser is a plain object created by choose_files, so its reference is dropped
  // here, after the file names were read out.
  g_object_unref(dialog);
  (*done)(std::move(paths));
}

void start_at(GtkFileChooser* chooser, const std::string& path, bool save) {
  // An existing folder opens the chooser in it. For saving, a file path splits into a folder and a
  // proposed name, the folder used only when absolute, so "mix.flac" proposes that name in the
  // chooser's usual folder. For opening, the file itself is selected.
  if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) {
    gtk_file_chooser_set_current_folder(chooser, path.c_str());
  } else if (save) {
    gchar* folder = g_path_get_dirname(path.c_str());
    gchar* name = g_path_get_basename(path.c_str());
    if (g_path_is_absolute(path.c_str())) gtk_file_chooser_set_current_folder(chooser, folder);
    gtk_file_chooser_set_current_name(chooser, name);
    g_free(folder);
    g_free(name);
  } else {
    gtk_file_chooser_set_filename(chooser, path.c_str());
  }
}

// Only OK and Yes count as agreement; No, Cancel and closing the box all give false.
void on_box_response(GtkDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<BoxDone> done(static_cast<BoxDone*>(data));
  gtk_widget_destroy(GTK_WIDGET(dialog));
  (*done)(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES);
}

const char* label_or(const std::optional<std::string>& label, const char* fallback) {
  return label ? label->c_str() : fallback;
}

}  // namespace

void choose_files(const FileChoice& choice, ChooserDone done) {
  const bool save = choice.kind == FileChoice::Kind::Save;
  // Save is tested first; any kind that is neither Save nor OpenFolder opens files.
  const GtkFileChooserAction action = save ? GTK_FILE_CHOOSER_ACTION_SAVE
                                      : choice.kind == FileChoice::Kind::OpenFolder
                                          ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                          : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(choice.title ? choice.title->c_str() : nullptr,
                                                             active_window(), action, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  // Multiple selection is never offered when saving, whatever choice.multiple says.
  gtk_file_chooser_set_select_multiple(chooser, !save && choice.multiple);
  // The chooser asks before an existing file is overwritten.
  if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  for (const FileFilter& f : choice.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    // A filter with no name is still added, with its label left unset.
    if (!f.name.empty()) gtk_file_filter_set_name(filter, f.name.c_str());
    for (const std::string& pattern : f.patterns) gtk_file_filter_add_pattern(filter, pattern.c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
  if (choice.default_path) start_at(chooser, *choice.default_path, save);
  // Connected before the dialog is shown, so its response cannot be missed.
  g_signal_connect(dialog, "response", G_CALLBACK(on_chooser_response), new ChooserDone(std::move(done)));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void show_message_box(const MessageBox& box, BoxDone done) {
  const GtkMessageType type = box.kind == MessageBox::Kind::Warning ? GTK_MESSAGE_WARNING
                              : box.kind == MessageBox::Kind::Error ? GTK_MESSAGE_ERROR
                                                                    : GTK_MESSAGE_INFO;
  // The message goes through "%s", so a "%" in it is shown as written rather than read as a
  // format.
  GtkWidget* dialog =
      gtk_message_dialog_new(active_window(), GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s", box.message.c_str());
  if (box.title) gtk_window_set_title(GTK_WINDOW(dialog), box.title->c_str());
  GtkDialog* d = GTK_DIALOG(dialog);
  // Yes and OK are made the default response where there is a choice; the "_" in each label marks
  // its mnemonic letter, and a plain Ok box has a single button.
  switch (box.buttons) {
    case MessageBox::Buttons::YesNo:
      gtk_dialog_add_button(d, label_or(box.cancel_label, "_No"), GTK_RESPONSE_NO);
      gtk_dialog_add_button(d, label_or(box.ok_label, "_Yes"), GTK_RESPONSE_YES);
      gtk_dialog_set_default_response(d, GTK_RESPONSE_YES);
      break;
    case MessageBox::Buttons::OkCancel:
      gtk_dialog_add_button(d, label_or(box.cancel_label, "_Cancel"), GTK_RESPONSE_CANCEL);
      gtk_dialog_add_button(d, label_or(box.ok_label, "_OK"), GTK_RESPONSE_OK);
      gtk_dialog_set_default_response(d, GTK_RESPONSE_OK);
      break;
    case MessageBox::Buttons::Ok:
      gtk_dialog_add_button(d, label_or(box.ok_label, "_OK"), GTK_RESPONSE_OK);
      break;
  }
  g_signal_connect(dialog, "response", G_CALLBACK(on_box_response), new BoxDone(std::move(done)));
  gtk_widget_show_all(dialog);
}

}  // namespace calyphon::shell
