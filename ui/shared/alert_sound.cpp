#include "ui/shared/alert_sound.h"

#include <canberra.h>
#include <dlfcn.h>

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace polvenka::ui {

namespace {

// libcanberra and the sound libraries behind it are loaded on the first alert, not at start-up:
// most runs never sound one.
struct SoundTheme {
    decltype(&ca_context_play) play = nullptr;
    ca_context* context = nullptr;
    QByteArray file;

    SoundTheme()
        : file(
              alertSoundFile(QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
                  .toLocal8Bit()) {
        if (file.isEmpty()) return;
        void* library = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!library) return;
        auto create =
            reinterpret_cast<decltype(&ca_context_create)>(dlsym(library, "ca_context_create"));
        play = reinterpret_cast<decltype(&ca_context_play)>(dlsym(library, "ca_context_play"));
        if (!create || !play || create(&context) != CA_SUCCESS) context = nullptr;
    }
};

}  // namespace

QString alertSoundFile(const QStringList& dataFolders) {
    const QStringList names{QStringLiteral("bell-window-system"), QStringLiteral("bell-window"),
                            QStringLiteral("bell")};
    for (const QString& folder : dataFolders)
        for (const QString& name : names) {
            const QString stem = folder + QStringLiteral("/sounds/freedesktop/stereo/") + name;
            if (QFileInfo::exists(stem + QStringLiteral(".disabled"))) return {};
            for (const char* suffix : {".oga", ".ogg", ".wav"})
                if (QFileInfo(stem + QLatin1String(suffix)).isFile())
                    return stem + QLatin1String(suffix);
        }
    return {};
}

void playAlertSound() {
    static const SoundTheme theme;
    // Played by its file, not by its event name: libcanberra would record the name's lookup in a
    // cache file, and the program writes nothing. The sound server keeps no copy either.
    const bool played = theme.context &&
                        theme.play(theme.context, 0, CA_PROP_MEDIA_FILENAME, theme.file.constData(),
                                   CA_PROP_EVENT_DESCRIPTION, "Polvenka alert",
                                   CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr) == CA_SUCCESS;
    if (!played) QApplication::beep();
}

}  // namespace polvenka::ui
