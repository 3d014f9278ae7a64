#pragma once

#include <xcb/xcb.h>

namespace app {

// The functions of the X11 client library (libxcb) that the window's placement calls, each named
// as in the library without its "xcb_" prefix.
// clang-format off
#define REGLIN_XCB_FUNCTIONS(F) \
  F(change_window_attributes) \
  F(connect) \
  F(connection_has_error) \
  F(disconnect) \
  F(flush) \
  F(get_file_descriptor) \
  F(get_geometry) \
  F(get_geometry_reply) \
  F(get_property) \
  F(get_property_reply) \
  F(get_property_value) \
  F(get_property_value_length) \
  F(get_window_attributes) \
  F(get_window_attributes_reply) \
  F(intern_atom) \
  F(intern_atom_reply) \
  F(poll_for_event) \
  F(query_tree) \
  F(query_tree_reply) \
  F(send_event) \
  F(translate_coordinates) \
  F(translate_coordinates_reply)
// clang-format on

struct XcbFunctions {
#define REGLIN_XCB_MEMBER(name) decltype(&::xcb_##name) name = nullptr;
  REGLIN_XCB_FUNCTIONS(REGLIN_XCB_MEMBER)
#undef REGLIN_XCB_MEMBER
};

// The functions of the copy of libxcb that Qt's X11 platform has loaded, or null where none is
// loaded (any other platform) or it lacks one of them.
//
// The program does not link libxcb. Linked, it would be loaded on Wayland too, where nothing uses
// it, and it would stand near the front of the libraries that every symbol of every library is
// looked up in as the program starts: on Wayland, about 2.5 % more processor time to the first
// frame.
const XcbFunctions* LoadedXcb();

}  // namespace app
