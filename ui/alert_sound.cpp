#include "ui/alert_sound.h"

#include <canberra.h>
#include <dlfcn.h>

#include <QApplication>

namespace polvenka::ui {

namespace {

// libcanberra and the sound libraries behind it are loaded on the first alert, not at start-up:
// most runs never sound one.
struct SoundTheme {
    decltype(&ca_context_play) play = nullptr;
    ca_context* context = nullptr;

    SoundTheme() {
        void* library = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!library) return;
        auto create =
            reinterpret_cast<decltype(&ca_context_create)>(dlsym(library, "ca_context_create"));
        play = reinterpret_cast<decltype(&ca_context_play)>(dlsym(library, "ca_context_play"));
        if (!create || !play || create(&context) != CA_SUCCESS) context = nullptr;
    }
};

}  // namespace

void playAlertSound() {
    static const SoundTheme theme;
    // The cache control keeps libcanberra from writing its sound lookup cache to disk: the
    // program writes nothing.
    const bool played =
        theme.context && theme.play(theme.context, 0, CA_PROP_EVENT_ID, "bell-window-system",
                                    CA_PROP_EVENT_DESCRIPTION, "Polvenka alert",
                                    CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr) == CA_SUCCESS;
    if (!played) QApplication::beep();
}

}  // namespace polvenka::ui
