#pragma once

#include <functional>

class QWidget;

// Runs the profile writes of one OK of a settings dialog. When one of them fails the user is
// told once that the settings could not be stored, and why; bleibenInKraft says whether the
// program keeps the new values for the rest of its run. False then.
bool SpeichereEinstellungen(const std::function<void()> &schreibe, bool bleibenInKraft,
                            QWidget *owner = nullptr);
