#pragma once
// The command line's answers to what a window would ask: messages go to the
// terminal, TARLO lots come from the command line.

#include <QStringList>
#include <QTextStream>

#include "fitting/prompter.h"
#include "transmission/lot_question.h"

namespace orva::tools {

class ConsolePrompter : public fitting::Prompter {
public:
    ConsolePrompter(QTextStream& out, QTextStream& err) : out_(out), err_(err) {}
    fitting::Answer ask(const fitting::UserMessage& message) override;

private:
    QTextStream& out_;
    QTextStream& err_;
};

// One "--tarlo CHOICE[:LOT]" per TARLO order, in order; CHOICE is start,
// test or tarlo. A missing or invalid answer cancels the run.
class CommandLineLots : public transmission::LotQuestion {
public:
    CommandLineLots(QStringList answers, QTextStream& err) : answers_(std::move(answers)), err_(err) {}
    transmission::LotAnswer ask(const QString& caption) override;

private:
    QStringList answers_;
    QTextStream& err_;
};

}  // namespace orva::tools
