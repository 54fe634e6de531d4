#pragma once

#include "LithspecLauf.h"
#include "PramoApp.h"

// lithspec's application object: the shared start-up, then lithspec's own.
class CLithspecApp : public CPramoApp, public lithspec::CLithspecLauf
{
public:
    CLithspecApp(int &argc, char **argv);

    bool InitInstance();
    // Start-up, message loop and exit; the program's exit code.
    int Ausfuehren();
};
