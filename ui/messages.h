#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Every text the program shows, by name. The Japanese table in messages.cpp is the source;
// each further language is a table of the same rows, one of a set. A text with {1}, {2}, ...
// takes arguments in that order.
enum class Msg {
  // --- titles and box buttons ---
  TitleConfirm,  // the title of almost every box
  TitleInstruct,
  TitleCaution,
  ButtonCancel,
  ButtonYes,
  ButtonNo,
  Fatal,
  // --- files ---
  FileNotFound,  // {1} the path
  PathNotFound,  // {1} the path
  InsertDisk,
  BadDrive,  // {1} the path
  DiskUnreadable,
  ErrorCode,       // {1} the platform's error number
  FileUnreadable,  // {1} the path
  Because,         // {1} a reason, put after a message
  OpenFailed,
  ReadFailed,
  CreateFailed,
  WriteFailed,
  ReadOnly,
  ReplaceFailed,
  BadBytes,
  BadUtf8,
  NoCode,
  LineBreakInLine,
  DataReadError,
  FileTooLarge,
  IsALink,
  AlreadyThere,
  Locked,
  // What stands where a file should be, and whose lock file keeps a save out.
  IsAFolder,
  IsAFifo,
  IsNotAFile,
  LockOfAnotherUser,
  PathReason,  // {1} a path, {2} what is wrong with it
  // --- printing ---
  ConfirmPrint,
  PrintFailed,
  SavedInstead,  // {1} the file the page went to
  NotShown,
  NoImage,
  NoPrinter,
  PdfNotSaved,
  PrintNotStarted,
  PrintingFailed,
  // --- arithmetic and the engine ---
  Overflow,
  DividedByZero,
  ZeroDenominator,
  CannotDivideByZero,
  TooLarge,
  TooLong,
  BadShikiNumber,
  BadOp,
  OnlyConstantsSubstitute,
  NoVariableToSubstitute,
  BoardFull,
  InvalidCharacter,  // {1} page, {2} the problem text, {3} the character
  BadProblem,        // {1} the problem text
  // --- composing and executing ---
  OpError,  // then CR LF and a detail
  ChangeProblem,
  NoSuchShiki,
  CannotMultiplyShiki,
  CannotDivideShiki,
  AbsoluteOver1000,
  MinusOperand,
  CloseOperand,
  CannotMultiplyByZero,
  CannotDivideByZeroKey,
  SameFamilyAdd,
  SameFamilySub,
  SameFamilySubst,
  NoAnswer,
  // --- step captions: {1} the equation, {2} the number or second equation ---
  CaptionMul,
  CaptionDiv,
  CaptionAddNumber,
  CaptionSubNumber,
  CaptionAddShiki,
  CaptionSubShiki,
  CaptionSubst,
  // --- the operation keys ---
  KeyAdd,
  KeyMul,
  KeySub,
  KeyDiv,
  KeySubst,
  // --- the solution check ---
  Solved,
  AnyXY,
  NoSolution,
  Infinite,
  NoSolutionLine,
  NoSolutionRetry,
  InfiniteRetry,
  Stars7,
  Stars9,
  // --- the main window ---
  SolveTheSystem1,
  SolveTheSystem2,
  Heading1,  // {1} page, {2} problem
  Heading2,
  FrameOperation,
  FrameNumber,
  Execute,
  Correct,
  Usage,
  NextProblem,
  ChangeUnit,
  MenuFile,
  MenuOpen,
  MenuPrint,
  MenuEnd,
  MenuEdit,
  MenuTeisei,
  MenuReset,
  MenuDisplay,
  MenuKiroku,
  MenuRun,
  MenuExe,
  MenuHelp,
  MenuDispHelp,
  MenuVersion,
  UnitFinished,
  ConfirmClear,
  ConfirmExit,
  // --- the selection dialog ---
  SelectTitle,
  PickAProblem,
  Ok,
  Cancel,
  ShowRecords,
  PageItem,     // {1} page
  ShikiButton,  // {1} the circled number
  // --- the records ---
  RecordTitle,
  RecordHeading,
  EraseRecords,
  RecordPage,  // {1} the page with its sign position
  RecordColumns,
  ConfirmErase,
  EraseFailed,
  RecordsUnreadable,
  RecordsNotWritten,
  RecordsKeptAt,      // {1} where the unreadable file will be kept
  RecordsKeptFull,    // {1} the last of the kept copies
  RecordsKeptBefore,  // {1} the kept copy that holds the same bytes
  RecordFile,         // {1} the path of map.dat
  // --- help, verdict, about ---
  HelpTitle,
  HelpBasics,
  HelpExample1,
  HelpExample2,
  HelpExample3,
  HelpExample4,
  HelpExample5,
  HelpExample6,
  HelpBack,
  VerdictTitle,
  VerdictQuestion,
  VerdictNoSolution,  // the dialog's buttons, which have room for a sentence
  VerdictInfinite,
  AppTitle,
  ProductName,
  AboutTitle,
  AboutOk,
  AboutVersion,  // {1} the version
  // --- the web edition ---
  WebEnded,
  WebRestart,
  WebClose,
  MenuExportRecords,
  MenuImportRecords,
  ImportFailed,   // {1} the file's name; then the reason
  MapLineCount,   // {1} the lines the file has, {2} the lines a record file has
  MapNotNumber,   // {1} the line
  ConfirmImport,  // {1} the file's name
  StorageFailed,
  ExportFailed,
  StoredFile,       // {1} a file's name: one the page keeps in the browser's storage
  SiteFile,         // {1} a file's name: one that comes with the page from its site
  OldProblemsUsed,  // the site's ques.dat could not be read; the last good one is used
  // --- the size windows are drawn at ---
  MenuZoomIn,
  MenuZoomOut,
  MenuZoomReset,
  // --- the command line (mivalo --help) ---
  CommandLineAbout,
  CommandLineArgs,
  CommandLineStudent,
  CommandLineClass,
  // --- what assistive technology reads ---
  SpeakShiki,      // {1} the circled number: an equation button of an empty slot
  SpeakShikiWith,  // {1} the circled number, {2} the equation in its slot
  SpeakAdd,
  SpeakMul,
  SpeakSub,
  SpeakDiv,
  SpeakSubst,
  SpeakMinus,
  SpeakBrace,
  SpeakNextMark,
  SpeakMenuBar,
  SpeakPrint,         // the small red square that prints its window
  SpeakPages,         // the list of pages
  SpeakRecordBox,     // {1} the page: its box of records
  SpeakVerdictAbout,  // {1} the equation 0 = k that asks for the verdict
  SpeakSortBy,        // the class report's list of the columns to sort by
  SpeakClassNotes,    // the class report's box of notes under the table
  SpeakClassUp,       // the class report's ▲: the rows of students before
  SpeakClassDown,     // the class report's ▼: the rows of students after
  // --- the desktop host ---
  NoJapaneseFont,
  // --- the languages ---
  LanguageName,  // the language's name in itself, as the language menu lists it
  MenuLanguage,  // read by those who cannot read the current language: add its own word
  // --- the learning aids: {1} of a hint is the step's caption ---
  MenuHint,
  MenuModel,
  MenuPractice,
  HintTitle,
  HintAnswer,  // {2} the variable, {3} its value
  HintVerdict,
  HintEliminate,      // {2} the variable gone, {3} the one left
  HintSubstitute,     // {2} the variable, {3} its value, {4} the one left
  HintMatch,          // {2} the other equation, {3} the variable
  HintMatchOpposite,  // {2} the other equation, {3} the variable
  HintMatchFirst,     // {2} the variable, {3} its coefficient, {4} the equation multiplied next
  HintFractions,
  HintDecimals,
  HintLeft,  // {2} the variable left
  HintOne,   // {2} the variable
  HintWhole,
  HintSmaller,
  HintMakes,     // {2} the equation made
  HintLeftToGo,  // {1} the equations still to make
  HintSolved,
  HintTakeBack,  // {1} the newest equation
  HintTooLong,   // {1} the newest equation
  HintNoWay,
  HintNoProblem,
  ModelTitle,
  ModelHeading,          // {1} page, {2} problem
  ModelHeadingPractice,  // {1} page
  ModelLength,           // {1} the new equations
  ModelShorter,          // {1} the new equations of a shortest solution
  ModelTextbook,         // {1} the new equations of the textbook's
  ModelShowShorter,
  ModelShowTextbook,
  ModelAnswer,
  ModelNoWay,
  ModelClose,
  PracticeHeading,  // {1} page
  PracticeFailed,
  // --- the check of a problem file (mivalo-check) ---
  CheckUsage,
  CheckOptions,
  CheckUnreadable,  // {1} the path, {2} why
  CheckLineCount,   // {1} the lines the file has
  CheckExtraLines,  // {1} the lines the file has
  CheckNoTitle,
  CheckTitleLooksLikeProblem,
  CheckNoLine,
  CheckZeroEquation,
  CheckTooWide,  // {1} the equation
  CheckAnswers,  // {1} x, {2} y
  CheckNoRoom,
  CheckSummary,  // {1} usable problems, {2} all
  CheckAtLine,   // {1} the line, {2} what is wrong there
  CheckGaveUp,
  // --- the study log, the student's name, the class folder and the class report ---
  CsvOpenQuote,
  CsvAfterQuote,
  CsvStrayQuote,
  LogFieldCount,  // {1} the fields of the row, {2} those of a log row
  LogBadField,    // {1} the column's title
  LogNotUtf8,
  LogNoHeader,
  LogAtRow,  // {1} the row, {2} what is wrong there
  LogNotWritten,
  MenuStudent,
  StudentTitle,
  StudentName,
  StudentClass,
  StudentNumber,
  StudentNote,
  StudentOK,
  StudentCancel,
  StudentNotSaved,
  ClassUnwritable,  // {1} the class folder
  MenuClass,
  ClassTitle,
  ClassStudent,
  ClassNoName,
  ClassSolvedBy,
  ClassMedian,
  ClassCell,  // {1} solves, {2} best time, {3} hints, {4} wrong moves
  ClassRefusedMost,
  ClassRefusedLine,  // {1} the problem, {2} the step, {3} the refusal, {4} how often
  ClassNotLogs,
  ClassNotLogLine,  // {1} the file, {2} why
  ClassNone,
  ClassChart,     // {1} the page
  ClassStudents,  // {1} the students
  ClassExport,
  ClassPrint,
  ClassOpen,
  ClassClose,
  ClassUp,
  ClassDown,
  ClassExported,      // {1} the file
  ClassExportFailed,  // then the reason
  ClassUsage,
  ClassColumnSolved,  // {1} the problem
  ClassColumnBest,    // {1} the problem
  ClassColumnHints,   // {1} the problem
  ClassColumnWrong,   // {1} the problem
  Count
};

// A language of the set: 0 is Japanese, the program's own texts.
using Language = std::size_t;
inline constexpr Language kJapanese = 0;
std::size_t LanguageCount();
// Its code as a locale names it: "ja", "en".
std::string_view LanguageCode(Language language);
// The language a locale or language tag names ("en_GB.UTF-8", "en-GB", "en"), if the set has
// it: a full code first, then its language alone.
std::optional<Language> LanguageOfTag(std::string_view tag);

// The language of every Text from now on. The program chooses it once at start (before any
// window is built); until then, and for a language out of range, it is Japanese.
void SetLanguage(Language language);

// The languages the user's locale asks for, first the most wanted, as gettext reads them:
// LANGUAGE (a colon-separated list) unless the locale is C or POSIX, then the first set of
// LC_ALL, LC_MESSAGES and LANG.
std::vector<std::string> LocaleLanguages(const char* (*getenv)(const char*));
// The first of the wanted tags the set has; Japanese when none.
Language ChooseLanguage(const std::vector<std::string>& wanted);
Language CurrentLanguage();

// The text of a message in the current language.
const std::string& Text(Msg id);
// The text of a message in one language: the Japanese one where that language has none.
const std::string& Text(Msg id, Language language);
// A text the program showed in one language, in another: the message whose text it is (its
// arguments, such as the circled numbers of a step caption, carried over), when one is.
// What switches the language of an open window uses.
std::optional<std::string> Translate(std::string_view text, Language from, Language to);

// The places {n} of a text, sorted: every language keeps the Japanese row's places, in
// whatever order its sentence wants them.
std::vector<int> Places(std::string_view text);
// The text with {1}, {2}, ... replaced by the arguments in order.
std::string Text(Msg id, std::initializer_list<std::string_view> args);
std::string Text(Msg id, Language language, std::initializer_list<std::string_view> args);

}  // namespace ui
