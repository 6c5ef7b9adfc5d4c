#include "clientlib/alarm/speechhelper.h"

#include <algorithm>

#include "clientlib/i18n/apptranslationhelper.h"

#include <QtCore/QDebug>
#include <QtCore/QLocale>
#include <QtTextToSpeech/QTextToSpeech>

SpeechHelper *SpeechHelper::instance()
{
    static SpeechHelper *helper = new SpeechHelper;
    return helper;
}

SpeechHelper::SpeechHelper() = default;

void SpeechHelper::addSpeech(const QString &text)
{
    addSpeech(text, kMaxPending);
}

void SpeechHelper::addSpeech(const QString &text, int maxPending)
{
    if (text.isEmpty())
        return;
    const int keep = std::clamp(maxPending, 1, int(kMaxPending));
    while (m_queue.size() >= keep)
        m_queue.removeFirst();
    m_queue.append(text);
    Q_EMIT speechAdded(text);
    if (!m_speaking)
        speakNext();
}

void SpeechHelper::clearList()
{
    m_queue.clear();
}

void SpeechHelper::resetSpeech()
{
    m_queue.clear();
    m_speaking = false;
    m_failed = false;
    if (m_engine) {
        m_engine->disconnect(this);
        m_engine->stop();
        m_engine->deleteLater();
        m_engine = nullptr;
    }
}

bool SpeechHelper::ensureEngine()
{
    if (m_failed)
        return false;
    if (m_engine)
        return true;
    if (QTextToSpeech::availableEngines().isEmpty()) {
        fail(kVoiceNotInstalled);
        return false;
    }
    m_engine = new QTextToSpeech(this);
    if (m_engine->state() == QTextToSpeech::BackendError) {
        fail(kCreateVoiceError);
        return false;
    }
    // A voice of the language shown when the engine has one; else its default.
    const QLocale::Language language = AppTranslationHelper::instance()->getCurrentLanguage();
    for (const QLocale &locale : m_engine->availableLocales()) {
        if (locale.language() == language) {
            m_engine->setLocale(locale);
            break;
        }
    }
    if (m_engine->availableVoices().isEmpty()) {
        fail(kVoiceGetError);
        return false;
    }
    connect(m_engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::BackendError) {
            fail(kVoiceGetError);
        } else if (state == QTextToSpeech::Ready && m_speaking) {
            m_speaking = false;
            speakNext();
        }
    });
    m_engine->setVolume(1.0);
    return true;
}

void SpeechHelper::speakNext()
{
    if (m_queue.isEmpty() || !ensureEngine())
        return;
    m_speaking = true;
    m_engine->say(m_queue.takeFirst());
}

void SpeechHelper::fail(int code)
{
    if (m_failed)
        return;
    m_failed = true;
    m_speaking = false;
    m_queue.clear();
    qWarning() << "SpeechHelper: the speech engine failed, code" << code;
    Q_EMIT sendSpeechError(code);
}
