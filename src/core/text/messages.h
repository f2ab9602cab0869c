#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace swz {

// Every message box of the configurator goes through this service, so that tests can record
// the messages and answer the questions instead of a person.
class MessageService
{
public:
    enum class Kind { Error, Warning, Question };

    virtual ~MessageService() = default;
    virtual void showError(const QString &text) = 0;
    // An error whose text stays as it is, with a second paragraph that says why.
    virtual void showErrorWithReason(const QString &text, const QString &reason) = 0;
    virtual void showWarning(const QString &text) = 0;
    // True when the user answered Yes.
    virtual bool askYesNo(const QString &text) = 0;
    // An error as showErrorWithReason shows it (detail may be empty), with a question below it
    // that offers the way to mend it; true when the user answered Yes.
    virtual bool askAfterError(const QString &text, const QString &detail,
                               const QString &question) = 0;
    // A question answered with one of two buttons captioned for what they do, where Yes and
    // No would not say it. defaultButton (0 the first, 1 the second) is the one Return and
    // Escape choose: the safe one. Returns the button chosen, 0 or 1.
    virtual int askChoice(const QString &text, const QString &firstButton,
                          const QString &secondButton, int defaultButton) = 0;
};

// The service in use; until one is installed messages go to the log (useful for the
// command-line tool, which has no windows).
MessageService &messages();
void installMessageService(MessageService *service);

// Records every message and answers questions from a queue (No, or a choice's default button,
// when it is empty). Installs
// itself for its lifetime and restores the previous service afterwards.
class MessageRecorder final : public MessageService
{
public:
    struct Message
    {
        Kind kind;
        QString text;
        QString reason;   // the second paragraph, when there is one
        QString question; // the question after an error
        QStringList buttons; // the captions of a choice's buttons
        int defaultButton = -1; // a choice's default button
    };

    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void showError(const QString &text) override;
    void showErrorWithReason(const QString &text, const QString &reason) override;
    void showWarning(const QString &text) override;
    bool askYesNo(const QString &text) override;
    bool askAfterError(const QString &text, const QString &detail,
                       const QString &question) override;
    // Answered from the same queue: Yes is the first button, No the second; the default
    // button when the queue is empty.
    int askChoice(const QString &text, const QString &firstButton, const QString &secondButton,
                  int defaultButton) override;

    void queueAnswer(bool yes) { m_answers.append(yes); }
    const QList<Message> &recorded() const { return m_messages; }
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    void clear() { m_messages.clear(); }

private:
    MessageService *m_previous;
    QList<Message> m_messages;
    QList<bool> m_answers;
};

} // namespace swz
