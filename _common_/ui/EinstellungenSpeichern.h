#pragma once

#include <functional>

class QWidget;

// Runs the profile writes of one OK of a settings dialog. When one of them fails the user is
// told once that the settings could not be stored, and why; with bleibenInKraft the values that
// failed hold for the rest of the run, every read of the profile giving them, and the message
// says so. False then.
bool SpeichereEinstellungen(const std::function<void()> &schreibe, bool bleibenInKraft,
                            QWidget *owner = nullptr);
