/*
 * Hands out the running application's settings, or one lasting local default when there is no
 * application object.
 */
#include "DruckUmgebung.h"

#include "AppEinstellungen.h"
#include "PramoApp.h"

CAppEinstellungen &GetDruckEinstellungen()
{
    if (CPramoApp *app = GetPramoApp())
        return app->m_einstellungen;
    static CAppEinstellungen eigene;
    return eigene;
}
