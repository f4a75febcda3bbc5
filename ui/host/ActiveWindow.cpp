/*
 * Decides whether activation moved to another window by asking the X11 window manager, then the
 * Windows foreground window, and otherwise answering yes. On X11 an answer from the manager
 * settles it; without a connection or a readable property, the Windows check or the fallback
 * decides.
 */
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "ui/host/ActiveWindow_qt.h"

#if defined(TARNWICK_HAS_XCB)
#include <xcb/xcb.h>
#endif
#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {

#if defined(TARNWICK_HAS_XCB)
// Frees an xcb reply when it leaves scope, a null one too, so every early return below releases
// what was fetched.
template <class Reply>
struct TFreed {
    Reply* reply;
    ~TFreed() { std::free(reply); }
};

// The window named by the window manager's _NET_ACTIVE_WINDOW; nothing when
// there is no manager that keeps it.
bool ActiveWindowFromManager(xcb_connection_t* connection, xcb_window_t window, xcb_window_t& active) {
    static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
    const TFreed<xcb_intern_atom_reply_t> atom{xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::strlen(kName), kName), nullptr)};
    const TFreed<xcb_query_tree_reply_t> tree{
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr)};
    // The property lives on the root window found through the query tree; a missing atom or tree
    // means the manager gives no answer.
    if (!atom.reply || atom.reply->atom == XCB_ATOM_NONE || !tree.reply) return false;
    const TFreed<xcb_get_property_reply_t> property{xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, tree.reply->root, atom.reply->atom, XCB_ATOM_WINDOW, 0, 1), nullptr)};
    // Only a value exactly one window id long is read; an empty or other-sized value counts as no
    // answer.
    if (!property.reply || xcb_get_property_value_length(property.reply) != sizeof(xcb_window_t))
        return false;
    active = *static_cast<const xcb_window_t*>(xcb_get_property_value(property.reply));
    return true;
}
#endif

}  // namespace

bool AnotherWindowIsActive(const QWidget& window) {
#if defined(TARNWICK_HAS_XCB)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Qt's offscreen platform answers for X11 too, without a connection when there is no display.
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
        xcb_window_t active = XCB_WINDOW_NONE;
        const auto ours = static_cast<xcb_window_t>(window.winId());
        // An active window of none means activation went nowhere in particular, not to another
        // window.
        if (ActiveWindowFromManager(connection, ours, active))
            return active != XCB_WINDOW_NONE && active != ours;
    }
#endif
#if defined(Q_OS_WIN)
    const HWND foreground = GetForegroundWindow();
    return foreground && foreground != reinterpret_cast<HWND>(window.winId());
#else
    (void)window;
    return true;
#endif
}
