/*
 * Reports each close that the X11 window manager asks for through its delete-window protocol,
 * passing the top-level widget it targets to a callback. A native event filter resolves both atoms
 * once, then checks every xcb event for a matching client message. The event still reaches Qt
 * afterwards; nothing is installed without an X11 connection.
 */
#include "platform/ui/WindowSystemClose.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    // Passing 0 for only_if_exists makes the server create the atom when no client has named it
    // yet.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // xcb allocates each reply with malloc, so the caller frees it.
    std::free(reply);
    return atom;
}

class CloseRequests final : public QAbstractNativeEventFilter
{
public:
    CloseRequests(xcb_connection_t* connection, std::function<void(QWidget*)> requested)
        : m_protocols(atomNamed(connection, "WM_PROTOCOLS")), m_deleteWindow(atomNamed(connection, "WM_DELETE_WINDOW")),
          m_requested(std::move(requested))
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The mask clears the bit that marks an event sent by another client, as window-manager
        // messages are.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // Format 32 is checked first, since only then does data32 hold the protocol atom.
        if (client->format != 32 || client->type != m_protocols || client->data.data32[0] != m_deleteWindow)
            return false;
        if (QWidget* window = QWidget::find(WId(client->window)))
            m_requested(window->window());
        // Returning false lets Qt handle the close itself; the callback only learns of it.
        return false;
    }

private:
    xcb_atom_t m_protocols;
    xcb_atom_t m_deleteWindow;
    std::function<void(QWidget*)> m_requested;
};

} // namespace

void watchWindowSystemCloses(std::function<void(QWidget*)> requested)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    // Lives as long as the program.
    static CloseRequests* filter = nullptr;
    // Only the first call installs a filter; a later callback is dropped.
    if (!filter) {
        filter = new CloseRequests(x11->connection(), std::move(requested));
        qApp->installNativeEventFilter(filter);
    }
}
