#pragma once

// Preconditions of the curve library. They stay active in every build type and name the
// violated expression with its source file and line; the caller then goes on in the safe way
// documented at each check (usually: return without touching the curve).
//
//     if (!KURVE_ASSERT(m_bSet))
//         return false;

using KurveAssertHandler = void (*)(const char *expression, const char *file, int line);

// Installs a handler (tests record the reports with it) and returns the previous one; nullptr
// restores the default, which writes the report to stderr.
KurveAssertHandler SetKurveAssertHandler(KurveAssertHandler handler);

// Reports a violated precondition through the installed handler.
void KurveAssertFailed(const char *expression, const char *file, int line);

#define KURVE_ASSERT(expr)                                                                         \
    (static_cast<bool>(expr) || (KurveAssertFailed(#expr, __FILE__, __LINE__), false))
