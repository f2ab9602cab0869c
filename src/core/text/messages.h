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
    enum class Kind { Error, Warning, Question, Information };

    virtual ~MessageService() = default;
    virtual void showError(const QString &text) = 0;
    // An error whose text stays as it is, with a second paragraph that says why.
    virtual void showErrorWithReason(const QString &text, const QString &reason) = 0;
    virtual void showWarning(const QString &text) = 0;
    // What was done, when the window gives no other sign of it.
    virtual void showInformation(const QString &text) = 0;
    // True when the user answered Yes.
    virtual bool askYesNo(const QString &text) = 0;
    // An error as showErrorWithReason shows it (detail may be empty), with a question below it
    // that offers the way to mend it; true when the user answered Yes.
    virtual bool askAfterError(const QString &text, const QString &detail,
                               const QString &question) = 0;

    // A question whose two answers are buttons with captions of their own ("Correct" and
    // "Keep the values"), for when Yes and No would not say what happens.
    struct Choice
    {
        Kind look = Kind::Question; // the box's icon: Warning, or Question
        QString text;
        QString question;           // below the text; may be empty
        QString first;              // the caption of the first button
        QString second;             // the caption of the second button
        bool firstIsDefault = true; // Return (and a box closed unanswered) choose this one
    };
    // True when the first button was chosen.
    virtual bool askChoice(const Choice &choice) = 0;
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
        QString question; // the question after an error, or below a choice
        QStringList buttons{};  // a choice's captions, the first one first
        int defaultButton = -1; // which of them Return chooses
    };

    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void showError(const QString &text) override;
    void showErrorWithReason(const QString &text, const QString &reason) override;
    void showWarning(const QString &text) override;
    void showInformation(const QString &text) override;
    bool askYesNo(const QString &text) override;
    bool askAfterError(const QString &text, const QString &detail,
                       const QString &question) override;
    // Recorded as a Question with its buttons; answered from the queue (true for the first
    // button), or with the default button when the queue is empty, as Return would.
    bool askChoice(const Choice &choice) override;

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
