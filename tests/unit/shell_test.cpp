/*
 * Checks how a line of shell text is turned into a plan and how it is then run. The table feeds
 * texts to plan_shell_command alone; the RunShell tests send texts through a TestApp's editor and
 * look at the exit code. COMSPEC and SHELL belong to the whole process, so a test that depends on
 * them sets or clears them itself first.
 */
#include "case_names.hpp"
#include "editor/shell.hpp"

#include "test_console.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Strings = std::vector<std::string>;

struct PlanCase {
    const char* text;
    ShellPlan::Kind kind;
    Strings argv; // for the interpreter, without its path
};

// What the test list shows of a case.
void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
}

class ShellPlanning : public ::testing::TestWithParam<PlanCase> {};

TEST_P(ShellPlanning, ChoosesProgramOrInterpreter) {
    ShellPlan plan = plan_shell_command(GetParam().text);
    EXPECT_EQ(plan.kind, GetParam().kind);
    Strings argv = plan.argv;
    // An interpreter plan begins with the interpreter's path, which depends on the environment, so
    // it is dropped before comparing. For "+" nothing remains: the interpreter gets no arguments.
    if (plan.kind == ShellPlan::interpreter) argv.erase(argv.begin());
    EXPECT_EQ(argv, GetParam().argv);
}

// Plain words are split at blanks and tabs into a program's argv. Redirection, a pipe, a wildcard,
// quotes, a .bat name or a leading + choose the interpreter, which gets the text as one argument
// after -c, without its newline.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShellPlanning,
    ::testing::Values(PlanCase{"\n", ShellPlan::nothing, {}},
                      PlanCase{"  \t\n", ShellPlan::nothing, {}},
                      PlanCase{"ls  -l\t/tmp\n", ShellPlan::program, {"ls", "-l", "/tmp"}},
                      PlanCase{"run.exe x\n", ShellPlan::program, {"run.exe", "x"}},
                      PlanCase{"./dir.d/tool a\n", ShellPlan::program, {"./dir.d/tool", "a"}},
                      PlanCase{"a.bat\n", ShellPlan::interpreter, {"-c", "a.bat"}},
                      PlanCase{"sort <a >b\n", ShellPlan::interpreter, {"-c", "sort <a >b"}},
                      PlanCase{"ls|wc\n", ShellPlan::interpreter, {"-c", "ls|wc"}},
                      PlanCase{"ls *.npc\n", ShellPlan::interpreter, {"-c", "ls *.npc"}},
                      PlanCase{"echo 'a b'\n", ShellPlan::interpreter, {"-c", "echo 'a b'"}},
                      PlanCase{"+ ls\n", ShellPlan::interpreter, {"-c", "ls"}},
                      PlanCase{"+\n", ShellPlan::interpreter, {}}),
    PrintedName());

TEST(ShellInterpreter, ComspecThenShellThenBinSh) {
    setenv("COMSPEC", "/bin/comspec", 1);
    setenv("SHELL", "/bin/shell", 1);
    EXPECT_EQ(interpreter_path(), "/bin/comspec");
    unsetenv("COMSPEC");
    EXPECT_EQ(interpreter_path(), "/bin/shell");
    unsetenv("SHELL");
    EXPECT_EQ(interpreter_path(), "/bin/sh");
}

TEST(RunShell, ReportsExitCodesAndStartFailures) {
    unsetenv("COMSPEC");
    unsetenv("SHELL");
    TestApp t;
    EXPECT_EQ(run_shell_command(t.app.editor, "true\n"), 0);
    EXPECT_EQ(run_shell_command(t.app.editor, "false\n"), 1);
    // An exit status keeps only its low eight bits: 300 - 256 = 44.
    EXPECT_EQ(run_shell_command(t.app.editor, "exit 300\n"), 300 & 0xff);
    setenv("COMSPEC", "/no/such/interpreter", 1);
    EXPECT_EQ(run_shell_command(t.app.editor, "+\n"), -1);
    EXPECT_EQ(run_shell_command(t.app.editor, "no-such-program-anywhere\n"), -1);
    unsetenv("COMSPEC");
}

TEST(RunShell, DoesNothingWhenDisabled) {
    TestApp t;
    t.app.shell.enabled = false;
    // The command false gives 1 when it runs, so 0 shows that nothing was started.
    EXPECT_EQ(run_shell_command(t.app.editor, "false\n"), 0);
    const char* text = "false\n";
    EXPECT_EQ(shell_command(t.app.editor, text), Status::done);
    EXPECT_EQ(t.take_output(), "");
}

} // namespace
