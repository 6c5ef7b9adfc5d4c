#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/store/simseed.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <utility>
#include <vector>

namespace {

QString dataDirTemplate()
{
    return KelvaneTest::memoryDirTemplate(QStringLiteral("kelvane-sim"));
}

// Seeding the demo takes seconds on a loaded machine, and most tests start a
// demo simulator for every case. The first demo start of a process seeds a
// folder of its own once; every fixture then starts from a copy of that
// folder, which the seed finds complete and leaves as it is. Only the hash
// count of the passwords changes what a seed writes, so it is part of the key.
struct SeededFolder
{
    QString seed;
    int passwordIterations;
    std::unique_ptr<QTemporaryDir> dir;
};

std::vector<SeededFolder> &seededFolders()
{
    static std::vector<SeededFolder> folders;
    return folders;
}

bool isEmptyDir(const QString &path)
{
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Copies the files and folders below from into to, owner-only as the
// simulator keeps them. (Not as hard links: the file service refuses a file
// with more than one.)
bool copyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (info.isSymLink())
            continue;
        if (info.isDir()) {
            if (!QDir().mkpath(target)
                || !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                return false;
            continue;
        }
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy goes through a temporary file and a rename per file,
        // which costs seconds over a thousand pictures on a busy disk.
        QFile in(path);
        QFile out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            || !out.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || out.write(in.readAll()) != in.size())
            return false;
    }
    return true;
}

// The folder a demo seed with these options leaves, made on first use; null
// when it could not be made (the fixture then seeds on its own).
const QTemporaryDir *seededFolder(const QString &seed, const Simulator::Options &base)
{
    for (const SeededFolder &folder : seededFolders()) {
        if (folder.seed == seed && folder.passwordIterations == base.passwordIterations)
            return folder.dir.get();
    }
    auto dir = std::make_unique<QTemporaryDir>(dataDirTemplate());
    if (!dir->isValid())
        return nullptr;
    Simulator::Options options;
    options.passwordIterations = base.passwordIterations;
    options.port = 0;
    options.dataDir = dir->path();
    options.seed = seed;
    {
        Simulator sim(options);
        QString error;
        if (!sim.start(&error))
            return nullptr;
    }
    seededFolders().push_back({seed, base.passwordIterations, std::move(dir)});
    return seededFolders().back().dir.get();
}

} // namespace

SimFixture::SimFixture(const QString &seed, bool control)
    : m_dir(dataDirTemplate()), m_seed(seed), m_control(control)
{
    m_options.passwordIterations = kTestPasswordIterations;
}

SimFixture::~SimFixture()
{
    // A test that stops the server to see the connection end keeps the
    // client's session until the fixture goes.
    signOut();
    stop();
}

bool SimFixture::start()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return false;
    }
    Simulator::Options options = m_options;
    if (m_seed == QStringLiteral("demo") && isEmptyDir(m_dir.path())) {
        if (const QTemporaryDir *seeded = seededFolder(m_seed, m_options)) {
            if (!copyFolder(seeded->path(), m_dir.path())) {
                m_error = QStringLiteral("could not copy the seeded demo folder");
                return false;
            }
        }
    }
    options.port = 0;
    options.dataDir = m_dir.path();
    options.seed = m_seed;
    options.control = m_control;
    options.demoEventIntervalMs = m_demoEventIntervalMs;
    m_sim.reset(new Simulator(options));
    return m_sim->start(&m_error);
}

void SimFixture::stop()
{
    logoutAll();
    m_sim.reset();
}

quint16 SimFixture::port() const
{
    return m_sim ? m_sim->port() : 0;
}

QString SimFixture::password(const QString &user) const
{
    return SimSeed::accountPassword(m_dir.path(), user);
}

int SimFixture::login(const QString &user, const QString &password, TelvarLoginResponseMessage *response)
{
    TelvarLoginRequestMessage request;
    request.set_user_name(user.toStdString());
    request.set_user_pwd((password.isEmpty() ? this->password(user) : password).toStdString());
    TelvarLoginResponseMessage local;
    int handle = 0;
    const int result = DAX_Login("127.0.0.1", port(), request, response ? *response : local, &handle, 3000);
    if (result != 0)
        return result;
    m_handles << handle;
    return handle;
}

void SimFixture::logoutAll()
{
    for (int handle : qAsConst(m_handles))
        DAX_Logout(handle);
    m_handles.clear();
}

void SimFixture::signOut()
{
    if (m_signOut)
        std::exchange(m_signOut, nullptr)();
}
