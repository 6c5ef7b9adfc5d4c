#include "tests/support/simfixture.h"

#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/store/simseed.h"

#include <utility>

SimFixture::SimFixture(const QString &seed, bool control) : m_seed(seed), m_control(control)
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
