#include "desktop/media_controls/media_controls.h"

#include <gio/gio.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "common/log.h"
#include "desktop/session_bus.h"

namespace calyphon::desktop {
namespace {

constexpr const char* kBusName = "org.mpris.MediaPlayer2.calyphon";
constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
// How often the player looks for a session bus again once it went away.
constexpr guint kRetrySeconds = 2;

constexpr const char* kIntrospection = R"(<node>
  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="DesktopEntry" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek"><arg direction="in" name="Offset" type="x"/></method>
    <method name="SetPosition">
      <arg direction="in" name="TrackId" type="o"/>
      <arg direction="in" name="Position" type="x"/>
    </method>
    <method name="OpenUri"><arg direction="in" name="Uri" type="s"/></method>
    <signal name="Seeked"><arg name="Position" type="x"/></signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="Rate" type="d" access="read"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="read"/>
    <property name="Position" type="x" access="read"/>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read"/>
  </interface>
</node>)";

// An object path names the track for clients: FNV-1a of its key, so it holds only the characters
// a path may and stays the same for as long as the track does.
std::string track_id(const NowPlaying& now_playing) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : now_playing.track_key) hash = (hash ^ c) * 1099511628211ull;
  char id[64];
  std::snprintf(id, sizeof id, "/com/quillmoor/calyphon/track/%016llx", static_cast<unsigned long long>(hash));
  return id;
}

}  // namespace

struct MediaControls::Impl {
  GDBusNodeInfo* node = nullptr;
  Handler handler;

  std::mutex mutex;  // guards the fields below against the bus callbacks and the setters' threads
  NowPlaying now_playing;
  bool has_track = false;
  PlaybackState state = PlaybackState::Paused;
  GDBusConnection* connection = nullptr;  // none while the bus is gone

  // Event-loop thread only: the player's hold on the bus it is published on.
  guint root_registration = 0;
  guint player_registration = 0;
  guint name_owner = 0;
  gulong closed_handler = 0;
  guint retry_source = 0;
  GCancellable* reconnecting = nullptr;

  GVariant* metadata_variant() {  // caller holds `mutex`
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
    if (!has_track) return g_variant_builder_end(&b);
    g_variant_builder_add(&b, "{sv}", "mpris:trackid", g_variant_new_object_path(track_id(now_playing).c_str()));
    g_variant_builder_add(&b, "{sv}", "xesam:title", g_variant_new_string(now_playing.title.c_str()));
    if (now_playing.artist) {
      const char* artists[] = {now_playing.artist->c_str(), nullptr};
      g_variant_builder_add(&b, "{sv}", "xesam:artist", g_variant_new_strv(artists, 1));
    }
    if (now_playing.album)
      g_variant_builder_add(&b, "{sv}", "xesam:album", g_variant_new_string(now_playing.album->c_str()));
    if (now_playing.duration_secs)
      g_variant_builder_add(&b, "{sv}", "mpris:length",
                            g_variant_new_int64(static_cast<gint64>(*now_playing.duration_secs) * 1000000));
    if (now_playing.cover_url)
      g_variant_builder_add(&b, "{sv}", "mpris:artUrl", g_variant_new_string(now_playing.cover_url->c_str()));
    return g_variant_builder_end(&b);
  }

  const char* status_text() const {  // caller holds `mutex`
    if (!has_track) return "Stopped";
    return state == PlaybackState::Playing ? "Playing" : "Paused";
  }

  // `bus` is the connection the player is published on, none while the bus is gone: the change
  // then only waits in the record, for clients to read once the bus is back.
  static void announce(GDBusConnection* bus, const char* property, GVariant* value) {
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&changed, "{sv}", property, value);
    GVariant* signal = g_variant_ref_sink(g_variant_new("(sa{sv}as)", kPlayerInterface, &changed, nullptr));
    if (bus != nullptr)
      g_dbus_connection_emit_signal(bus, nullptr, kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                    signal, nullptr);
    g_variant_unref(signal);
  }

  // A reference to the connection in use, for a setter on any thread; none while the bus is gone.
  GDBusConnection* bus_in_use() {
    std::lock_guard lock(mutex);
    return connection ? G_DBUS_CONNECTION(g_object_ref(connection)) : nullptr;
  }

  static void on_method(GDBusConnection*, const char*, const char*, const char* interface, const char* method,
                        GVariant*, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    const std::string name = method;
    if (std::string(interface) == kPlayerInterface) {
      if (name == "Play")
        self->handler(MediaControlEvent::Play);
      else if (name == "Pause")
        self->handler(MediaControlEvent::Pause);
      else if (name == "PlayPause")
        self->handler(MediaControlEvent::Toggle);
      else if (name == "Next")
        self->handler(MediaControlEvent::Next);
      else if (name == "Previous")
        self->handler(MediaControlEvent::Previous);
      else if (name == "SetPosition")
        self->handler(MediaControlEvent::SetPosition);
      else if (name == "Seek")
        self->handler(MediaControlEvent::Seek);
    }
    // Every command is answered with success, Stop, OpenUri, Raise and Quit included: the player
    // acts on none of those (CanRaise, CanQuit false) and a client has no use for an error.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  static GVariant* on_get_property(GDBusConnection*, const char*, const char*, const char* interface,
                                   const char* property, GError** error, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    const std::string name = property;
    if (std::string(interface) == kRootInterface) {
      if (name == "CanQuit" || name == "CanRaise" || name == "HasTrackList") return g_variant_new_boolean(FALSE);
      if (name == "Identity") return g_variant_new_string("CALYPHON");
      if (name == "DesktopEntry") return g_variant_new_string("com.quillmoor.calyphon");
      if (name == "SupportedUriSchemes" || name == "SupportedMimeTypes") return g_variant_new_strv(nullptr, 0);
    } else {
      std::lock_guard lock(self->mutex);
      if (name == "PlaybackStatus") return g_variant_new_string(self->status_text());
      if (name == "Metadata") return self->metadata_variant();
      if (name == "Rate" || name == "Volume" || name == "MinimumRate" || name == "MaximumRate")
        return g_variant_new_double(1.0);
      if (name == "Position") return g_variant_new_int64(0);  // the player never reports a position here
      // Seeking is offered and accepted but does nothing, so the display's position bar is inert.
      if (name.starts_with("Can")) return g_variant_new_boolean(TRUE);
    }
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "Unknown property %s", property);
    return nullptr;
  }

  // Publishes the player on `bus`, taking the reference; false, with the reason, when it cannot be.
  bool publish(GDBusConnection* bus, std::string& why) {
    static const GDBusInterfaceVTable vtable = {on_method, on_get_property, nullptr, {}};
    for (auto [interface, id] :
         {std::pair{kRootInterface, &root_registration}, std::pair{kPlayerInterface, &player_registration}}) {
      GError* error = nullptr;
      *id = g_dbus_connection_register_object(bus, kObjectPath, g_dbus_node_info_lookup_interface(node, interface),
                                              &vtable, this, nullptr, &error);
      if (!*id) {
        why = std::string("the player object could not be published (") + error->message + ")";
        g_clear_error(&error);
        withdraw(bus);
        return false;
      }
    }
    name_owner =
        g_bus_own_name_on_connection(bus, kBusName, G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr, nullptr, nullptr);
    closed_handler = g_signal_connect(bus, "closed", G_CALLBACK(on_closed), this);
    std::lock_guard lock(mutex);
    connection = bus;
    return true;
  }

  // Takes the player off `bus` and drops the reference to it.
  void withdraw(GDBusConnection* bus) {
    {
      std::lock_guard lock(mutex);
      connection = nullptr;
    }
    if (name_owner) g_bus_unown_name(std::exchange(name_owner, 0));
    if (closed_handler) g_signal_handler_disconnect(bus, std::exchange(closed_handler, 0));
    if (root_registration) g_dbus_connection_unregister_object(bus, std::exchange(root_registration, 0));
    if (player_registration) g_dbus_connection_unregister_object(bus, std::exchange(player_registration, 0));
    g_object_unref(bus);
  }

  // The bus went away (its daemon ended): the player goes on without it and looks for a new one
  // now and then, at the address the session names.
  static void on_closed(GDBusConnection* bus, gboolean, GError*, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    log_line(LogModule::session, LogLevel::warning,
             "Media controls are off: the session bus went away; they come back when it does");
    self->withdraw(bus);
    self->retry_source = g_timeout_add_seconds(kRetrySeconds, on_retry, self);
  }

  static gboolean on_retry(gpointer data) {
    auto* self = static_cast<Impl*>(data);
    if (self->reconnecting == nullptr) {
      self->reconnecting = g_cancellable_new();
      g_bus_get(G_BUS_TYPE_SESSION, self->reconnecting, on_bus_found, self);
    }
    return G_SOURCE_CONTINUE;
  }

  static void on_bus_found(GObject*, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &error);
    // Cancelled only when the controls are gone; `data` must not be touched then.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
      g_error_free(error);
      return;
    }
    g_clear_error(&error);
    auto* self = static_cast<Impl*>(data);
    g_clear_object(&self->reconnecting);
    if (bus == nullptr) return;
    outlive_the_bus(bus);
    // Someone else in the process may still hold the connection that closed: then wait on.
    if (g_dbus_connection_is_closed(bus)) {
      g_object_unref(bus);
      return;
    }
    std::string why;
    if (!self->publish(bus, why)) return;  // tried again at the next round
    g_source_remove(std::exchange(self->retry_source, 0));
    log_line(LogModule::session, LogLevel::info, "Media controls are back on the session bus");
  }

  ~Impl() {
    if (retry_source) g_source_remove(retry_source);
    if (reconnecting) {
      g_cancellable_cancel(reconnecting);
      g_object_unref(reconnecting);
    }
    if (connection) withdraw(connection);
    if (node) g_dbus_node_info_unref(node);
  }
};

MediaControls::MediaControls(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MediaControls::~MediaControls() = default;

std::shared_ptr<MediaControls> MediaControls::create(Handler handler) {
  static std::atomic<bool> told{false};
  auto report = [](const std::string& why) {
    if (!told.exchange(true))
      log_line(LogModule::session, LogLevel::warning, "Media controls are off: %s", why.c_str());
  };

  auto impl = std::make_unique<Impl>();
  impl->handler = std::move(handler);
  GError* error = nullptr;
  GDBusConnection* bus = session_bus(&error);
  if (!bus) {
    report(std::string("no session bus (") + (error ? error->message : "unknown error") + ")");
    g_clear_error(&error);
    return nullptr;
  }
  impl->node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  std::string why;
  if (!impl->publish(bus, why)) {
    report(why);
    return nullptr;
  }
  return std::shared_ptr<MediaControls>(new MediaControls(std::move(impl)));
}

void MediaControls::set_metadata(const NowPlaying& now_playing) {
  GVariant* value;
  GVariant* status;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->now_playing = now_playing;
    impl_->has_track = true;
    value = impl_->metadata_variant();
    status = g_variant_new_string(impl_->status_text());
  }
  GDBusConnection* bus = impl_->bus_in_use();
  Impl::announce(bus, "Metadata", value);
  Impl::announce(bus, "PlaybackStatus", status);
  if (bus) g_object_unref(bus);
}

void MediaControls::set_playback(PlaybackState state) {
  GVariant* status;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->state = state;
    status = g_variant_new_string(impl_->status_text());
  }
  GDBusConnection* bus = impl_->bus_in_use();
  Impl::announce(bus, "PlaybackStatus", status);
  if (bus) g_object_unref(bus);
}

}  // namespace calyphon::desktop
