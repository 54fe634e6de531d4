/*
 * Opens a path with the desktop's default handler through QDesktopServices, unless a test opener
 * set through setDesktopOpener answers in its place.
 */
#include "DesktopOpen.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace pf {

namespace {
DesktopOpener &opener()
{
    static DesktopOpener o;
    return o;
}
} // namespace

bool openWithDesktop(const std::filesystem::path &path)
{
    if (opener())
        return opener()(path);
    // A relative path is made absolute first, since QUrl::fromLocalFile expects a full path.
    const QString datei = QString::fromStdString(std::filesystem::absolute(path).string());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
}

DesktopOpener setDesktopOpener(DesktopOpener o)
{
    DesktopOpener vorher = std::move(opener());
    opener() = std::move(o);
    return vorher;
}

} // namespace pf
