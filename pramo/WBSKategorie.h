#pragma once

#include "Dezimal.h"

#include <string>

// One coarse grading category of armourstone: five sieve sizes with their passing ranges.
class CWBSGrobKategorie
{
public:
    // Unknown or empty names leave every size at 0 and every range empty.
    void SetKategorie(const std::string &name);
    const std::string &GetName() const { return m_strName; }
    double GetGroesse(int i) const { return m_dGroesse[i]; }
    const std::string &GetBereich(int i) const { return m_strBereich[i]; }
    // Range of the first size equal to the given one; empty when none is.
    std::string GetBereichZuGroesse(double groesse) const;

    std::string m_strName;
    double m_dGroesse[5] = {};
    std::string m_strBereich[5];
    double m_dGroessteGroesse = 0;
};

// One mass category of armourstone: four class limits in kg with their passing ranges.
class CWBSMassenKategorie
{
public:
    void SetKategorie(const std::string &name);
    double GetGrenze(int i) const { return m_dGrenze[i]; }
    const std::string &GetBereich(int i) const { return m_strBereich[i]; }
    // Class 0..4; a mass on a limit belongs to the lower class.
    int GetKlasse(double masse) const;

    double m_dGrenze[4] = {};
    std::string m_strBereich[4];
};

// Entries 0..n-1 of an '@'-list into the array; missing entries come out empty.
void WBSLeseListe(const std::string &liste, std::string *ziel, int n);
// Whether a value lies in a range "low-high", allowing 0.0001 at either end; `offen` excludes
// the ends themselves.
bool WBSImBereich(const CDezimal &wert, const std::string &bereich, bool offen);
// A stone's length to thickness as the sheets show it, one decimal. Both sheets judge a stone by
// that shown ratio: badly shaped when it is above 3, so a ratio shown "3.0" never is.
CDezimal WBSSeitenverhaeltnis(const CDezimal &laenge, const CDezimal &dicke);
bool WBSSchlechtGeformt(const CDezimal &laenge, const CDezimal &dicke);
