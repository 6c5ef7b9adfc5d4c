#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

class QTextToSpeech;

// Speaks prompts one after the other through Qt's text-to-speech engine, in
// the language the program shows. The engine is made on first use (and again
// after resetSpeech), so a program that never speaks never loads one.
//
// Errors are reported once per engine, as codes the settings and the title
// bar know: kVoiceNotInstalled when no speech engine is installed,
// kVoiceGetError when the engine has no voice or fails while speaking,
// kCreateVoiceError when the engine cannot be started. After an error the
// queue is dropped; the next addSpeech tries again only after resetSpeech.
//
// GUI thread only.
class SpeechHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr int kVoiceNotInstalled = -2;
    static constexpr int kVoiceGetError = -3;
    static constexpr int kCreateVoiceError = -4;
    // Prompts waiting beyond this are dropped, oldest first: a burst of
    // alarms must not queue minutes of speech nor grow without bound.
    static constexpr int kMaxPending = 20;

    // Created on first use, with no parent; lives until the process ends.
    static SpeechHelper *instance();

    // Makes the engine now (loading it and its voices takes a while), so
    // that the first prompt is spoken without it; the engine synthesises
    // and plays on a thread of its own.
    void prepare() { ensureEngine(); }
    // An engine was made (or failed) since the last resetSpeech.
    bool isPrepared() const { return m_engine || m_failed; }
    // Queues the text; speaks it at once when nothing is being spoken.
    void addSpeech(const QString &text);
    // The same, keeping at most maxPending prompts waiting (the oldest go):
    // a live view's sentences must not lag far behind its faces.
    void addSpeech(const QString &text, int maxPending);
    // Drops the waiting prompts; the one being spoken finishes.
    void clearList();
    // Stops speaking, drops the queue and the engine; the next prompt makes a
    // new engine in the language shown then.
    void resetSpeech();
    // The waiting prompts, oldest first, without the one being spoken.
    QStringList pendingSpeech() const { return m_queue; }

Q_SIGNALS:
    void sendSpeechError(int code);
    // Each prompt accepted by addSpeech.
    void speechAdded(const QString &text);

private:
    SpeechHelper();
    bool ensureEngine();
    void speakNext();
    void fail(int code);

    QTextToSpeech *m_engine = nullptr;
    QStringList m_queue;
    bool m_speaking = false;
    // An error was reported for the current engine attempt; nothing is
    // retried until resetSpeech.
    bool m_failed = false;
};
