/*
 * Finds and caches plugin libraries by interface identifier. rootFor first checks the cache.
 * Otherwise it scans the plugin folder in name order for a library whose metadata declares the
 * identifier, loads it and caches the loader. Cached libraries are unloaded in reverse order at
 * application exit, or by unloadAll.
 */
#include "lookup/api/ComponentLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QtDebug>

#include <utility>
#include <vector>

namespace {

QString& folderSetting()
{
    // An empty value means the default folder under the program's directory.
    static QString folder;
    return folder;
}

using Loaded = std::vector<std::pair<QByteArray, std::unique_ptr<QPluginLoader>>>;

// Loaded libraries by interface identifier, in the order they were loaded.
Loaded& loaded()
{
    static Loaded loaders;
    return loaders;
}

std::unique_ptr<QPluginLoader> findLibrary(const QByteArray& iid)
{
    const QDir dir(ComponentLoader::pluginFolder());
    // Files are visited in name order, so when two libraries declare the same IID, the first by
    // name wins.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (!QLibrary::isLibrary(path))
            continue;
        auto loader = std::make_unique<QPluginLoader>(path);
        // Reading the metadata does not load the library; only instance() does.
        if (loader->metaData().value(QLatin1String("IID")).toString().toUtf8() == iid)
            return loader;
    }
    return nullptr;
}

} // namespace

namespace ComponentLoader {

void setPluginFolder(const QString& folder)
{
    folderSetting() = folder;
}

QString pluginFolder()
{
    if (!folderSetting().isEmpty())
        return folderSetting();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
}

QObject* rootFor(const char* iid)
{
    const QByteArray key(iid);
    auto& loaders = loaded();
    // A cached library is returned without rescanning, so changing the folder afterwards does not
    // affect it.
    for (const auto& [loadedIid, loader] : loaders)
        if (loadedIid == key)
            return loader->instance();

    std::unique_ptr<QPluginLoader> loader = findLibrary(key);
    if (!loader) {
        qWarning().noquote() << "component" << key << "not found in" << pluginFolder();
        return nullptr;
    }
    QObject* root = loader->instance();
    if (!root) {
        qWarning().noquote() << "component" << key << "cannot be loaded:" << loader->errorString();
        return nullptr;
    }
    // Libraries hold connections and windows: release them while Qt still runs.
    static bool unloadsAtExit = false;
    // The exit routine is registered once, on the first successful load.
    if (!unloadsAtExit) {
        qAddPostRoutine(&unloadAll);
        unloadsAtExit = true;
    }
    loaders.emplace_back(key, std::move(loader));
    return root;
}

void unloadAll()
{
    auto& loaders = loaded();
    while (!loaders.empty()) {
        auto& [iid, loader] = loaders.back();
        if (!loader->unload())
            qWarning().noquote() << "component" << iid << "not unloaded:" << loader->errorString();
        // The entry is removed even when unloading fails, so the loop always ends.
        loaders.pop_back();
    }
}

} // namespace ComponentLoader
