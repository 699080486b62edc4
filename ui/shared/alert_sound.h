#pragma once

#include <QString>
#include <QStringList>

namespace polvenka::ui {

// The desktop's own alert from its sound theme; the X bell where no sound can be played.
void playAlertSound();

// The alert's file in the freedesktop sound theme, looked up in the data folders in order by the
// freedesktop sound theme rules: the event's name, then its shorter forms, in the theme's
// stereo folder. Empty where there is none, or where the user has disabled it.
QString alertSoundFile(const QStringList& dataFolders);

}  // namespace polvenka::ui
