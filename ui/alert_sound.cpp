#include "ui/alert_sound.h"

#include <canberra.h>

#include <QApplication>

namespace polvenka::ui {

namespace {

// Made on the first alert, not at start-up: most runs never need it.
ca_context* soundContext() {
    static ca_context* context = [] {
        ca_context* created = nullptr;
        if (ca_context_create(&created) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
        return created;
    }();
    return context;
}

}  // namespace

void playAlertSound() {
    ca_context* context = soundContext();
    const bool played = context && ca_context_play(context, 0, CA_PROP_EVENT_ID,
                                                   "bell-window-system", CA_PROP_EVENT_DESCRIPTION,
                                                   "Polvenka alert", nullptr) == CA_SUCCESS;
    if (!played) QApplication::beep();
}

}  // namespace polvenka::ui
