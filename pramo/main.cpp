/*
 * Builds the application from the command-line arguments and returns the result of Ausfuehren as
 * the exit code.
 */
#include "PramoWinApp.h"

int main(int argc, char **argv)
{
    CPramoWinApp app(argc, argv);
    return app.Ausfuehren();
}
