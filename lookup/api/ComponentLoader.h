#pragma once

#include "lookup/api/ComponentFactory.h"

#include <QObject>
#include <QString>

#include <memory>

// Creates components by their interface identifier from the plugin folder.
// A library is loaded on first use and stays loaded, keeping its state, until
// unloadAll() or the end of the application.
namespace ComponentLoader {

// The folder searched; by default the program's folder + "plugins".
void setPluginFolder(const QString& folder);
QString pluginFolder();

// The root object of the library whose metadata declares `iid`; nullptr, with
// a warning naming the cause, when there is none or it cannot be loaded.
QObject* rootFor(const char* iid);

// A new instance of the component, or nullptr when its library cannot be
// loaded: the caller then does nothing.
template <class Component>
std::unique_ptr<Component> create()
{
    auto* factory = qobject_cast<ComponentFactory<Component>*>(
        rootFor(qobject_interface_iid<ComponentFactory<Component>*>()));
    return factory ? factory->create() : nullptr;
}

// Unloads every library loaded so far; their state is released with them.
void unloadAll();

} // namespace ComponentLoader
