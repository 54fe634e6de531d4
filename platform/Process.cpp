/*
 * Starts other programs through QProcess in three ways. runProcess runs one to its end under a
 * single deadline and returns its standard output and exit state. startDetached lets one go
 * without watching it. ChildProcess keeps a QProcess for a long-running child and reports its end
 * through a callback from the event loop. toQt converts the argument lists for all three.
 */
#include "Process.h"

#include "System.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace pf {

namespace {

QStringList toQt(const std::vector<std::string> &args)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(args.size()));
    for (const auto &a : args)
        list << QString::fromStdString(a);
    return list;
}

// At least one millisecond: a wait of 0 would give up on a program that has already finished.
int remaining(const QDeadlineTimer &deadline)
{
    return static_cast<int>(std::max<qint64>(1, deadline.remainingTime()));
}

} // namespace

ProcessResult runProcess(const ProcessRun &run)
{
    ProcessResult result;
    // An empty program name returns the default result: started false and exitCode -1.
    if (run.program.empty())
        return result;

    QProcess proc;
    // The environment is built and set only when extra variables are given; otherwise QProcess's
    // default environment is left in place.
    if (!run.env.empty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto &[name, value] : run.env)
            env.insert(QString::fromStdString(name), QString::fromStdString(value));
        proc.setProcessEnvironment(env);
    }
    proc.setStandardErrorFile(QProcess::nullDevice());
    // Without input the child reads from the null device, so a program that reads standard input
    // sees end of file at once instead of waiting until the deadline.
    if (run.input.empty())
        proc.setStandardInputFile(QProcess::nullDevice());

    // A timeout of 0 or below falls back to the default of 30000 ms. The one deadline covers both
    // the start and the finish, so a slow start shortens the wait for the end.
    const QDeadlineTimer deadline(run.timeoutMs > 0 ? run.timeoutMs : ProcessRun().timeoutMs);
    proc.start(QString::fromStdString(run.program), toQt(run.args), QIODevice::ReadWrite);
    if (!proc.waitForStarted(remaining(deadline)))
        return result;
    result.started = true;

    if (!run.input.empty()) {
        proc.write(run.input.data(), static_cast<qint64>(run.input.size()));
        // Closing the channel gives the program end of file after the last byte of input.
        proc.closeWriteChannel();
    }

    // After a timeout the child is killed and given one second to go. The result then has timedOut
    // set and an empty output, even if the child had written something.
    if (!proc.waitForFinished(remaining(deadline))) {
        result.timedOut = true;
        proc.kill();
        proc.waitForFinished(1000);
        return result;
    }
    const QByteArray out = proc.readAllStandardOutput();
    result.output.assign(out.constData(), static_cast<std::size_t>(out.size()));
    result.crashed = proc.exitStatus() != QProcess::NormalExit;
    result.exitCode = proc.exitCode();
    return result;
}

bool startDetached(const std::string &program, const std::vector<std::string> &args,
                   const std::string &workingDir)
{
    if (program.empty())
        return false;
    return QProcess::startDetached(QString::fromStdString(program), toQt(args),
                                   QString::fromStdString(workingDir));
}

struct ChildProcess::Impl
{
    QProcess *proc = nullptr; // owned; see the destructor
    Ended ended;
};

ChildProcess::ChildProcess() : d(std::make_unique<Impl>()) {}

ChildProcess::~ChildProcess()
{
    if (!d->proc)
        return;
    // The finished handler captures this, which is about to be destroyed, so every connection is
    // dropped before anything else.
    QObject::disconnect(d->proc, nullptr, nullptr, nullptr);
    if (d->proc->state() == QProcess::NotRunning) {
        delete d->proc;
        return;
    }
    // Deleting a running QProcess kills it; a child with unsaved work must outlive its owner.
    // The object goes when the child ends.
    QObject::connect(d->proc, &QProcess::finished, d->proc, &QObject::deleteLater);
}

bool ChildProcess::start(const std::string &program, const std::vector<std::string> &args,
                         const std::vector<std::pair<std::string, std::string>> &env, Ended ended)
{
    // A child that still runs is never replaced.
    if (program.empty() || isRunning())
        return false;
    std::filesystem::path path(program);
    if (path.is_relative())
        path = programFolder() / path;
    // Any earlier QProcess has stopped by now, since isRunning was false, so deleting it kills
    // nothing.
    delete d->proc;
    d->proc = new QProcess;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : env)
        e.insert(QString::fromStdString(name), QString::fromStdString(value));
    d->proc->setProcessEnvironment(e);
    d->proc->setProcessChannelMode(QProcess::ForwardedChannels);
    d->proc->setStandardInputFile(QProcess::nullDevice());
    d->proc->setProgram(QString::fromStdString(path.string()));
    d->proc->setArguments(toQt(args));
    d->ended = std::move(ended);
    // The handler uses d->proc as its context, so deleting that object also drops the connection.
    QObject::connect(d->proc, &QProcess::finished, d->proc,
                     [this](int code, QProcess::ExitStatus status) {
                         if (d->ended)
                             d->ended(code, status != QProcess::NormalExit);
                     });
    d->proc->start();
    // If the start fails within 10 s, the handler is removed before the kill, so ended is never
    // called for a failed start.
    if (!d->proc->waitForStarted(10000)) {
        QObject::disconnect(d->proc, nullptr, nullptr, nullptr);
        d->proc->kill();
        d->proc->waitForFinished(1000);
        d->ended = {};
        return false;
    }
    return true;
}

bool ChildProcess::isRunning() const
{
    return d->proc && d->proc->state() != QProcess::NotRunning;
}

long long ChildProcess::processId() const
{
    // 0 when nothing was ever started.
    return d->proc ? d->proc->processId() : 0;
}

} // namespace pf
