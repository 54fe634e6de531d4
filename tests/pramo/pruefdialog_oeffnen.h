#pragma once

// A test-method dialog opened as the user opens it: the record in the test list, selected, and
// the method's handler of the main view run.

#include "PruefmethodeDlg.h"
#include "Versuch.h"
#include "platform/Dialog.h"
#include "test_liste.h"

#include <functional>
#include <string>

namespace pruefdialogtest {

using Benutzer = std::function<void(CPruefmethodeDlg &)>;

class OeffnenTest : public listetest::ListeTest
{
protected:
    // Runs the handler of the key for a copy of v and copies the record back afterwards; the
    // status the dialog handed back, empty when it did not end with OK.
    std::string Oeffne(CVersuch &v, const std::string &key, const Benutzer &benutzer)
    {
        auto ansicht = AnsichtMitGewaehltem(v);
        std::string status;
        {
            pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
                auto &d = w.as<CPruefmethodeDlg>();
                benutzer(d);
                if (d.hasEnded() && d.result() == pf::IdOk)
                    status = d.m_strStatus;
            });
            ansicht->FuehreTestmethodeAus(key);
        }
        v = Zeile(*ansicht, 0);
        return status;
    }
};

} // namespace pruefdialogtest
