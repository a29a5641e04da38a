// The environment the page processes inherit decides whether they set up compositing: never,
// unless the user set the variable.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "shell/gtk/view_settings.h"

namespace calyphon::shell::gtk {
namespace {

TEST(PageEnvironment, StartWithoutCompositingYetKeepWhatTheUserSet) {
  struct Case {
    const char* variable;
    const char* users;  // nullptr: the user set nothing
    const char* expected;
  };
  const Case cases[] = {
      {"WEBKIT_DISABLE_COMPOSITING_MODE", nullptr, "1"},
      {"WEBKIT_DISABLE_COMPOSITING_MODE", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + (c.users ? " set by the user" : " unset"));
    if (c.users)
      g_setenv(c.variable, c.users, TRUE);
    else
      g_unsetenv(c.variable);
    start_pages_uncomposited();
    const char* value = g_getenv(c.variable);
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, c.expected);
    g_unsetenv(c.variable);
  }
}

}  // namespace
}  // namespace calyphon::shell::gtk
