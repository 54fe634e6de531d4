/*
 * Runs the shared start-up, then lithspec's own, then the message loop.
 */
#include "LithspecApp.h"

#include "MainFrame.h"

// CPramoApp is the first base, so it is built before CLithspecLauf receives m_einstellungen.
CLithspecApp::CLithspecApp(int &argc, char **argv)
    : CPramoApp(argc, argv), lithspec::CLithspecLauf(m_einstellungen)
{
}

bool CLithspecApp::InitInstance()
{
    // A failed shared start-up has shown its message.
    return InitAnwendung() && StarteLithspec();
}

int CLithspecApp::Ausfuehren()
{
    if (!InitInstance())
        return 1;
    const int ergebnis = exec();
    // The main window is destroyed after the loop ends, while the Qt application object still
    // exists.
    m_frame.reset();
    return ergebnis;
}
