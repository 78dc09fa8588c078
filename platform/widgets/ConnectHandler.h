// The one way the windows connect their handlers to signals. An error a handler
// raises ends that handler and is shown in the application's error box right there,
// inside the slot: exceptions must not travel through Qt's own frames (the signal's
// activation, the button's event handling), which are built without exception
// support and would be left without their cleanup.
#pragma once

#include "platform/widgets/TApplication.h"

#include <QObject>

namespace kw {

template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection ConnectHandler(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)())
{
    return QObject::connect(sender, signal, receiver,
                            [receiver, handler] { RunProtected([receiver, handler] { (receiver->*handler)(); }); });
}

} // namespace kw
