/*
 * Builds the application object and returns its exit code.
 */
#include "LithspecApp.h"

int main(int argc, char **argv)
{
    CLithspecApp app(argc, argv);
    return app.Ausfuehren();
}
