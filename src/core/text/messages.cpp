/*
 * Routes every message box through one replaceable service. A module-level pointer starts at a
 * logging service, which writes each message as a Qt warning and answers yes/no questions with No,
 * and installMessageService swaps that pointer. MessageRecorder installs itself in its constructor
 * and puts back the service it found in its destructor, so recorders nest only when they are
 * destroyed in the reverse order of their creation.
 */
#include "core/text/messages.h"

#include <QDebug>

namespace swz {

namespace {

class LogMessageService final : public MessageService
{
public:
    void showError(const QString &text) override { qWarning().noquote() << "Error:" << text; }
    void showErrorWithReason(const QString &text, const QString &reason) override
    {
        qWarning().noquote() << "Error:" << text << reason;
    }
    void showWarning(const QString &text) override { qWarning().noquote() << "Warning:" << text; }
    bool askYesNo(const QString &text) override
    {
        qWarning().noquote() << "Question (answered No):" << text;
        return false;
    }
    bool askAfterError(const QString &text, const QString &detail,
                       const QString &question) override
    {
        qWarning().noquote() << "Error:" << text << detail << "Question (answered No):" << question;
        return false;
    }
    int askChoice(const QString &text, const QString &firstButton, const QString &secondButton,
                  int defaultButton) override
    {
        qWarning().noquote() << "Question (answered" << (defaultButton == 0 ? firstButton : secondButton)
                             << "):" << text;
        return defaultButton;
    }
};

// Lives for the whole program, so it can serve as the service before any install and after a reset
// with null.
LogMessageService g_logService;
MessageService *g_service = &g_logService;

} // namespace

MessageService &messages()
{
    return *g_service;
}

void installMessageService(MessageService *service)
{
    // Null puts back the logging service, so messages() never dereferences a null pointer.
    g_service = service ? service : &g_logService;
}

// Reads the current service before installing itself, so the destructor can hand back exactly that
// one.
MessageRecorder::MessageRecorder()
    : m_previous(&messages())
{
    installMessageService(this);
}

MessageRecorder::~MessageRecorder()
{
    installMessageService(m_previous);
}

void MessageRecorder::showError(const QString &text)
{
    m_messages.append({Kind::Error, text, QString(), QString()});
}

void MessageRecorder::showErrorWithReason(const QString &text, const QString &reason)
{
    m_messages.append({Kind::Error, text, reason, QString()});
}

void MessageRecorder::showWarning(const QString &text)
{
    m_messages.append({Kind::Warning, text, QString(), QString()});
}

bool MessageRecorder::askYesNo(const QString &text)
{
    m_messages.append({Kind::Question, text, QString(), QString()});
    // Answers are taken in the order they were queued; with none queued, the answer is No.
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

bool MessageRecorder::askAfterError(const QString &text, const QString &detail,
                                    const QString &question)
{
    m_messages.append({Kind::Error, text, detail, question});
    // Draws from the same queue as askYesNo, so one queue answers both kinds of question in the
    // order they are asked.
    return m_answers.isEmpty() ? false : m_answers.takeFirst();
}

int MessageRecorder::askChoice(const QString &text, const QString &firstButton,
                               const QString &secondButton, int defaultButton)
{
    Message message{Kind::Question, text, QString(), QString()};
    message.buttons = {firstButton, secondButton};
    message.defaultButton = defaultButton;
    m_messages.append(message);
    if (m_answers.isEmpty())
        return defaultButton;
    return m_answers.takeFirst() ? 0 : 1;
}

} // namespace swz
