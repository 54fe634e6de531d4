/*
 * Routes violated curve preconditions to a handler held in an atomic pointer. By default the
 * handler writes the expression, file and line to stderr.
 */
#include "KurveAssert.h"

#include <atomic>
#include <cstdio>

namespace {

void reportToStderr(const char *expression, const char *file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
}

std::atomic<KurveAssertHandler> g_handler{&reportToStderr};

} // namespace

KurveAssertHandler SetKurveAssertHandler(KurveAssertHandler handler)
{
    // The pointer never holds null, so KurveAssertFailed calls it unchecked.
    return g_handler.exchange(handler ? handler : &reportToStderr);
}

void KurveAssertFailed(const char *expression, const char *file, int line)
{
    g_handler.load()(expression, file, line);
}
