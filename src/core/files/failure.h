#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace swz {

// Why something failed, one shape for everything that reads or writes the project: the window
// shows `text`, the command line prints it, and callers that list faults (the headless check)
// take the place from it.
struct Failure
{
    enum class Action { None, Read, Write };
    // Where fileFailureMessage puts the reason: after a colon on the file's line (a project's
    // file read, as lists of them show it), or on the next line (a file written, a file the
    // user chose to open), where a missing file's reason is left out: the message says all.
    enum class Layout { ReasonAfterColon, ReasonBelow };

    QString text;      // the message as the window shows it; empty when fileFailureMessage builds it
    QString file;      // the file it is about; empty when none
    QString reason;    // the system's reason ("No space left on device"), when there is one
    Action action = Action::None; // what failed on the file, for the message
    Layout layout = Layout::ReasonAfterColon;
    QString list;      // for a rule value: its list, row (position in the list, from 1) and
    int row = 0;       // attribute
    QString attribute;
    QString detail;    // what the message leaves out (where exactly, which limit), shown below it
    bool unreadable = false; // the file could not be read at all
    bool missing = false;    // the file to read does not exist

    bool operator==(const Failure &) const = default;

    // A content that a check or a reader refused: the message as it stands, and where.
    static Failure refused(QString text, QString file = {}, QString list = {}, int row = 0,
                           QString attribute = {})
    {
        Failure failure;
        failure.text = std::move(text);
        failure.file = std::move(file);
        failure.list = std::move(list);
        failure.row = row;
        failure.attribute = std::move(attribute);
        return failure;
    }

    // Something other than a file's reading or writing failed (a program that did not start,
    // an echo request that could not be sent): the system's reason, the file when there is one.
    static Failure because(QString reason, QString file = {})
    {
        Failure failure;
        failure.reason = std::move(reason);
        failure.file = std::move(file);
        return failure;
    }

    static Failure reading(QString file, QString reason)
    {
        Failure failure;
        failure.file = std::move(file);
        failure.reason = std::move(reason);
        failure.action = Action::Read;
        return failure;
    }

    // A file the user chose to open or import that could not be read.
    static Failure opening(QString file, QString reason, bool missing = false)
    {
        Failure failure = reading(std::move(file), std::move(reason));
        failure.layout = Layout::ReasonBelow;
        failure.missing = missing;
        return failure;
    }

    static Failure writing(QString file, QString reason)
    {
        Failure failure;
        failure.file = std::move(file);
        failure.reason = std::move(reason);
        failure.action = Action::Write;
        failure.layout = Layout::ReasonBelow;
        return failure;
    }
};

// A value or the failure that prevented it, shaped like std::expected<T, Failure>, which our
// compilers do not have yet.
template<typename T>
class [[nodiscard]] Result
{
public:
    Result(const T &value) : m_state(std::in_place_index<0>, value) {}
    Result(T &&value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    const T &value() const & { return std::get<0>(m_state); }
    T &value() & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }

    const Failure &error() const & { return std::get<1>(m_state); }
    Failure &error() & { return std::get<1>(m_state); }

private:
    std::variant<T, Failure> m_state;
};

template<>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool has_value() const { return !m_failure.has_value(); }
    explicit operator bool() const { return has_value(); }

    const Failure &error() const & { return *m_failure; }
    Failure &error() & { return *m_failure; }

private:
    std::optional<Failure> m_failure;
};

} // namespace swz
