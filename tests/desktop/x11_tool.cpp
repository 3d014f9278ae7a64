// What the desktop tests ask of the X server that xdotool and xprop do not offer:
//
//   x11_tool watch
//       prints a line for every top-level window made from now on, as it is mapped and whenever
//       its size or its place in its parent changes, until it is ended:
//         created WINDOW WIDTH HEIGHT
//         map WINDOW WIDTH HEIGHT
//         size WINDOW WIDTH HEIGHT
//         place WINDOW X Y
//       WINDOW in decimal, as xdotool prints it; "ready" once it listens. A window manager's frame
//       is a top-level window of its own, whose place is the window's on the screen.
//   x11_tool maximize WINDOW on|off
//       asks the window manager to maximize the window or to restore it, with the message a pager
//       or a keyboard shortcut sends (_NET_WM_STATE).
//   x11_tool decorations WINDOW on|off
//       takes the window manager's frame away from the window or gives it back, as a program that
//       draws its own does: through the decorations of the Motif hints (_MOTIF_WM_HINTS).
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeDeleter>;

struct Geometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

int Watch(xcb_connection_t* connection, xcb_window_t root) {
  const std::uint32_t root_mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &root_mask);
  // The round trip makes sure the X server listens for us before "ready" is printed.
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  std::printf("ready\n");
  std::fflush(stdout);
  std::map<xcb_window_t, Geometry> geometries;
  while (const Owned<xcb_generic_event_t> event{xcb_wait_for_event(connection)}) {
    switch (event->response_type & 0x7f) {
      case XCB_CREATE_NOTIFY: {
        const auto& created = *reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
        if (created.parent != root) break;
        // The window's own notices from now on, wherever a window manager puts it later. The
        // geometry asked just after tells the size the window had when they began, whatever its
        // maker did meanwhile.
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, created.window, XCB_CW_EVENT_MASK, &mask);
        const Owned<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(
            connection, xcb_get_geometry(connection, created.window), nullptr));
        if (!geometry) break;
        geometries[created.window] = {geometry->x, geometry->y, geometry->width, geometry->height};
        std::printf("created %u %d %d\n", created.window, geometry->width, geometry->height);
        break;
      }
      case XCB_MAP_NOTIFY: {
        const auto& mapped = *reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        const auto known = geometries.find(mapped.window);
        // The root's substructure notice and the window's own come both; one line is enough.
        if (known == geometries.end() || mapped.event != mapped.window) break;
        std::printf("map %u %d %d\n", mapped.window, known->second.width, known->second.height);
        break;
      }
      case XCB_CONFIGURE_NOTIFY: {
        const auto& configured =
            *reinterpret_cast<const xcb_configure_notify_event_t*>(event.get());
        const auto known = geometries.find(configured.window);
        if (known == geometries.end() || configured.event != configured.window) break;
        const Geometry now{configured.x, configured.y, configured.width, configured.height};
        Geometry& before = known->second;
        if (now.width != before.width || now.height != before.height) {
          std::printf("size %u %d %d\n", configured.window, now.width, now.height);
        }
        if (now.x != before.x || now.y != before.y) {
          std::printf("place %u %d %d\n", configured.window, now.x, now.y);
        }
        before = now;
        break;
      }
      default:
        break;
    }
    std::fflush(stdout);
  }
  return 0;
}

int Maximize(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, bool on) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(connection, "_NET_WM_STATE");
  // Remove or add; the two properties; a source that is a pager or the user's own tool.
  message.data.data32[0] = on ? 1 : 0;
  message.data.data32[1] = Atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
  message.data.data32[2] = Atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
  message.data.data32[3] = 2;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return 0;
}

int Decorations(xcb_connection_t* connection, xcb_window_t window, bool on) {
  // Flags (the decorations field is set), functions, decorations (all or none), input mode,
  // status.
  const std::uint32_t hints[5] = {2, 0, on ? 1U : 0U, 0, 0};
  const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  int screen_number = 0;
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
      xcb_connect(nullptr, &screen_number), &xcb_disconnect);
  if (xcb_connection_has_error(connection.get()) != 0) {
    std::fprintf(stderr, "x11_tool: cannot reach the X server\n");
    return 1;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  for (int i = 0; i < screen_number; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;

  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "watch" && argc == 2) return Watch(connection.get(), root);
  if ((command == "maximize" || command == "decorations") && argc == 4) {
    const std::string state = argv[3];
    if (state == "on" || state == "off") {
      const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
      return command == "maximize" ? Maximize(connection.get(), root, window, state == "on")
                                   : Decorations(connection.get(), window, state == "on");
    }
  }
  std::fprintf(stderr, "usage: x11_tool watch | x11_tool maximize|decorations WINDOW on|off\n");
  return 2;
}
