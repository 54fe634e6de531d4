/*
 * Gives CForm1View::StarteSiebprogramm an empty body, so calling it does nothing.
 */
#include "Form1View.h"

void CForm1View::StarteSiebprogramm() {}
