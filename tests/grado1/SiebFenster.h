/*
 * Builds the evaluation page and one sieving page over its own copy of a record, in the order the
 * view builds them. The flags come from the record, with only the cumulative setting taken from
 * the caller. The evaluation page is initialised first, then the sieving page is made against it
 * and initialised. The members' declaration order matters, since the initialiser list uses the
 * record and flags.
 */
#pragma once

#include "Austausch.h"
#include "MaterialAnforderungen.h"
#include "PropPage1.h"
#include "PropPage4.h"
#include "PropPageNass.h"
#include "SiebSeite.h"
#include "Versuch.h"

#include <memory>
#include <string>
#include <type_traits>

// The evaluation page and one sieving page on a record, opened as the view opens them.
template <class Seite> struct Fenster
{
    explicit Fenster(CVersuch v, bool kumulativ = false)
        : versuch(std::move(v)), flags(Flags(versuch, kumulativ)),
          seite4(versuch, anforderungen, flags)
    {
        // A sieving page starts active only when it matches the record: the dry page (CPropPage1)
        // on a dry record, any other page on a wet one.
        zustand.m_bAktiv = flags.m_bTrocken == std::is_same_v<Seite, grado1::CPropPage1>;
        seite4.Initialisiere();
        seite = std::make_unique<Seite>(versuch, seite4, zustand, flags);
        seite->Initialisiere();
    }
    static grado1::CLaufFlags Flags(const CVersuch &v, bool kumulativ)
    {
        grado1::CLaufFlags f = grado1::LeiteFlagsAb(v);
        f.m_bKumulativ = kumulativ;
        return f;
    }
    std::string Text(int id) const { return seite->text(id); }

    CVersuch versuch;
    grado1::CLaufFlags flags;
    CMaterialAnforderungen anforderungen;
    grado1::CPropPage4 seite4;
    grado1::CSiebSeite zustand;
    std::unique_ptr<Seite> seite;
};
