// The program's icon sizes come from one image, never enlarged; the program's own logo gives the
// windows every size up to its own.
#include "shell/gtk/app_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manifest/context.h"

namespace calyphon::shell::gtk {
namespace {

// Builds an RGBA image of the given size filled with one colour and returns it as PNG bytes. The
// buffer is freed with g_free and the reference is dropped, so no GDK object outlives the call.
std::string png(int width, int height) {
  GdkPixbuf* image = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
  gdk_pixbuf_fill(image, 0x38bdf8ff);
  gchar* bytes = nullptr;
  gsize size = 0;
  EXPECT_TRUE(gdk_pixbuf_save_to_buffer(image, &bytes, &size, "png", nullptr, nullptr));
  std::string encoded(bytes, size);
  g_free(bytes);
  g_object_unref(image);
  return encoded;
}

// Checks that each icon is square and collects its side, so a wrong size and a lost aspect show up
// as distinct failures.
std::vector<int> sides(const std::vector<Pixbuf>& icons) {
  std::vector<int> found;
  for (const Pixbuf& icon : icons) {
    EXPECT_EQ(gdk_pixbuf_get_width(icon.get()), gdk_pixbuf_get_height(icon.get()));
    found.push_back(gdk_pixbuf_get_width(icon.get()));
  }
  return found;
}

TEST(AppIcon, MadeAtEverySizeUpToTheImagesOwn) {
  const struct {
    int width, height;
    std::vector<int> sizes;
  } cases[] = {
      {512, 512, {16, 32, 48, 64, 128, 256, 512}},
      {200, 200, {16, 32, 48, 64, 128}},
      {64, 64, {16, 32, 48, 64}},
      {300, 40, {16, 32}},  // the shorter side decides
      {12, 12, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sides(icon_sizes(png(c.width, c.height))), c.sizes) << c.width << "x" << c.height;
}

// Both empty bytes and text that is no image give an empty list and no window icon, rather than an
// error.
TEST(AppIcon, BytesThatAreNoImageGiveNoIcon) {
  for (const std::string& bytes : {std::string(), std::string("not a picture")}) {
    EXPECT_TRUE(icon_sizes(bytes).empty()) << bytes.size();
    EXPECT_FALSE(use_as_window_icon(bytes));
  }
}

TEST(AppIcon, TheProgramsLogoGivesTheWindowsEverySizeUpTo256) {
  const Context context = manifest::generate_context();
  const auto logo = context.page_file(context.window_icon);
  ASSERT_TRUE(logo.has_value()) << context.window_icon;
  std::vector<int> found = sides(icon_sizes(*logo));
  ASSERT_GE(found.size(), 6u);  // launchers and the 128x128@2x size want 256 pixels
  // Only the first six sizes are compared, so a logo larger than 256 still passes.
  found.resize(6);
  EXPECT_EQ(found, (std::vector<int>{16, 32, 48, 64, 128, 256}));
}

}  // namespace
}  // namespace calyphon::shell::gtk
