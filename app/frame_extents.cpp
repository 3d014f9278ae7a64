#include "app/frame_extents.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// xcb hands its replies and events over in memory that the caller frees.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeDeleter>;

enum AtomIndex : std::size_t {
  kSupported,
  kRequestFrameExtents,
  kFrameExtents,
  kAtomCount,
};
constexpr std::array<std::string_view, kAtomCount> kAtomNames = {
    "_NET_SUPPORTED",
    "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_FRAME_EXTENTS",
};

// The atoms, asked for together so that they cost one round trip; none is made where the server
// does not know it yet, which means no window manager has ever used it.
std::array<xcb_atom_t, kAtomCount> Atoms(xcb_connection_t* connection) {
  std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
  for (std::size_t i = 0; i < kAtomCount; ++i) {
    cookies[i] = xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(kAtomNames[i].size()),
                                 kAtomNames[i].data());
  }
  std::array<xcb_atom_t, kAtomCount> atoms{};
  for (std::size_t i = 0; i < kAtomCount; ++i) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookies[i], nullptr));
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  return atoms;
}

Owned<xcb_get_property_reply_t> PropertyReply(xcb_connection_t* connection,
                                              xcb_get_property_cookie_t cookie) {
  return Owned<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr));
}

// The 32-bit values of a property reply of the given type; empty where it is missing or other.
template <typename Value>
std::span<const Value> Values(const xcb_get_property_reply_t* reply, xcb_atom_t type) {
  if (reply == nullptr || reply->type != type || reply->format != 32) return {};
  return {static_cast<const Value*>(xcb_get_property_value(reply)),
          static_cast<std::size_t>(xcb_get_property_value_length(reply)) / sizeof(Value)};
}

// Waits on `connection` until the window manager sets the frame's widths on `window`, for at
// most until `deadline`. True when it did.
bool AwaitFrameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents,
                       Clock::time_point deadline) {
  for (;;) {
    while (const Owned<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
      if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
      const auto& notice = *reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
      if (notice.window == window && notice.atom == extents &&
          notice.state == XCB_PROPERTY_NEW_VALUE) {
        return true;
      }
    }
    if (xcb_connection_has_error(connection) != 0) return false;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    ::poll(&readable, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

FrameAnswer AskFrameExtents(xcb_connection_t* connection, xcb_window_t window,
                            std::chrono::milliseconds patience) {
  const Clock::time_point deadline = Clock::now() + patience;
  FrameAnswer answer;
  // This round trip on Qt's connection also makes sure that the X server has taken in all that
  // Qt has said of the window so far (its type, its decorations), which the frame depends on.
  const Owned<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  if (!geometry) return answer;
  const xcb_window_t root = geometry->root;
  // A window manager is the one client that redirects the root's children to itself; a property
  // it left on the root says nothing of whether it still runs.
  const Owned<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, root), nullptr));
  if (!attributes || (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) == 0) {
    return answer;
  }

  answer.kind = FrameAnswer::Kind::kNoAnswer;
  const auto atoms = Atoms(connection);
  if (std::find(atoms.begin(), atoms.end(), XCB_ATOM_NONE) != atoms.end()) return answer;
  // Window managers list a few hundred atoms at most.
  const auto supported = PropertyReply(
      connection, xcb_get_property(connection, 0, root, atoms[kSupported], XCB_ATOM_ATOM, 0, 4096));
  const auto listed = Values<xcb_atom_t>(supported.get(), XCB_ATOM_ATOM);
  if (std::find(listed.begin(), listed.end(), atoms[kRequestFrameExtents]) == listed.end()) {
    return answer;
  }

  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> listener(
      xcb_connect(nullptr, nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(listener.get()) != 0) return answer;
  // Each connection chooses the events it hears of a window; this one only the property changes.
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(listener.get(), window, XCB_CW_EVENT_MASK, &mask);
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window;
  request.type = atoms[kRequestFrameExtents];
  xcb_send_event(listener.get(), 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(listener.get());
  if (!AwaitFrameExtents(listener.get(), window, atoms[kFrameExtents], deadline)) {
    return answer;
  }

  const auto extents = PropertyReply(
      listener.get(),
      xcb_get_property(listener.get(), 0, window, atoms[kFrameExtents], XCB_ATOM_CARDINAL, 0, 4));
  // Left, right, top, bottom.
  const auto widths = Values<std::uint32_t>(extents.get(), XCB_ATOM_CARDINAL);
  if (widths.size() != 4) return answer;
  answer.kind = FrameAnswer::Kind::kAnswered;
  answer.frame = {static_cast<int>(widths[0]), static_cast<int>(widths[1]),
                  static_cast<int>(widths[2]), static_cast<int>(widths[3])};
  return answer;
}

std::optional<FrameWidths> FrameOfMappedWindow(xcb_connection_t* connection, xcb_window_t window) {
  // The frame is the window's ancestor that is a child of the root.
  xcb_window_t top = window;
  for (;;) {
    const Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, top), nullptr));
    if (!tree) return std::nullopt;
    if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
    top = tree->parent;
  }
  const Owned<xcb_get_geometry_reply_t> client(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  const Owned<xcb_get_geometry_reply_t> frame(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, top), nullptr));
  if (!client || !frame) return std::nullopt;
  const Owned<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, client->root, 0, 0), nullptr));
  if (!corner) return std::nullopt;
  // The frame's outer edge, its border included, around the client's inner edge.
  const int left = corner->dst_x - (frame->x);
  const int top_width = corner->dst_y - (frame->y);
  const int outer_width = frame->width + 2 * frame->border_width;
  const int outer_height = frame->height + 2 * frame->border_width;
  return FrameWidths{left, outer_width - left - client->width, top_width,
                     outer_height - top_width - client->height};
}

}  // namespace app
