// SPDX-License-Identifier: MIT
// The plugin through which Qt's Wayland client finds the title bar.
#include "titlebar.h"

#include <QtWaylandClient/private/qwaylanddecorationplugin_p.h>

namespace platform::wayland {

class TitleBarPlugin : public QtWaylandClient::QWaylandDecorationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "titlebar.json")
public:
    QtWaylandClient::QWaylandAbstractDecoration*
    create(const QString& /*key*/, const QStringList& /*parameters*/) override {
        return new TitleBar;
    }
};

} // namespace platform::wayland

#include "titlebarplugin.moc"
