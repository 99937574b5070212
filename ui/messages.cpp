/*
 * Turns message ids into text in the chosen language and back again. The Japanese rows and the
 * compiled catalogues are merged once, on first use, into one table per language indexed by the
 * value of Msg, and lookups return references into those tables. Choosing a language runs from
 * LocaleLanguages through LanguageOfTag in ChooseLanguage to SetLanguage, whose result is the one
 * piece of changing state and the default for Text. Filling in {n} builds a new string from a
 * looked-up pattern, while Translate goes the other way, matching shown text against the patterns
 * of one language and refilling the same message in another. Indexing by Msg works only while rows
 * and enumerators keep the same order, which is checked when compiling.
 */
#include "ui/messages.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

namespace {

// The id is not used for lookup, which goes by position; it is there so that InOrder can compare
// each row with its place.
struct Row {
  Msg id;
  const char* text;
};

// In the order of Msg, which the check below holds.
constexpr Row kRows[] = {
    {Msg::TitleConfirm, "確認"},
    {Msg::TitleInstruct, "指示"},
    {Msg::TitleCaution, "注意"},
    {Msg::ButtonCancel, "キャンセル"},
    {Msg::ButtonYes, "はい(&Y)"},
    {Msg::ButtonNo, "いいえ(&N)"},
    {Msg::Fatal, "回復不可能なエラーなので終了します"},

    {Msg::FileNotFound, "{1}　ファイルが見つかりません"},
    {Msg::PathNotFound, "{1}　パスが見つかりません"},
    {Msg::InsertDisk, "ディスクを入れてから［ＯＫ］ボタンを押してください"},
    {Msg::BadDrive, "{1}　ドライブ名が不正です"},
    {Msg::DiskUnreadable, "　ディスクが読めません"},
    {Msg::ErrorCode, "CODE: {1}　エラーが発生しました"},
    {Msg::FileUnreadable, "{1}　ファイルが読めません"},
    {Msg::Because, "（{1}）"},
    {Msg::OpenFailed, "ファイルを開けません"},
    {Msg::ReadFailed, "読み込みに失敗しました"},
    {Msg::CreateFailed, "ファイルを作成できません"},
    {Msg::WriteFailed, "書き込みに失敗しました"},
    {Msg::ReadOnly, "ファイルが読み取り専用です"},
    {Msg::ReplaceFailed, "ファイルを置き換えられません"},
    {Msg::BadBytes, "コードページ932にない文字があります"},
    {Msg::BadUtf8, "UTF-8 ではない文字があります"},
    {Msg::NoCode, "コードページ932で表せない文字があります"},
    {Msg::LineBreakInLine, "行の中に改行があります"},
    {Msg::DataReadError, "データファイルの読み込みエラーです。"},
    {Msg::FileTooLarge, "ファイルが大きすぎます"},
    {Msg::IsALink, "ファイルではなくリンクです"},
    {Msg::AlreadyThere, "同じ名前のファイルがあります"},
    {Msg::Locked, "ほかのプログラムが書き込み中です"},
    {Msg::IsAFolder, "ファイルではなくフォルダーです"},
    {Msg::IsAFifo, "ファイルではなく名前付きパイプです"},
    {Msg::IsNotAFile, "普通のファイルではありません"},
    {Msg::LockOfAnotherUser, "ほかのユーザーのファイルで、開けません"},
    {Msg::PathReason, "{1}　{2}"},

    {Msg::ConfirmPrint, "画面を印刷します"},
    {Msg::PrintFailed, "画面を印刷できませんでした"},
    {Msg::SavedInstead, "{1}　プリンターがないので、画面をこのファイルに保存しました"},
    {Msg::NotShown, "画面が表示されていません"},
    {Msg::NoImage, "画面の画像がありません"},
    {Msg::NoPrinter, "プリンターがありません"},
    {Msg::PdfNotSaved, "PDF ファイルを保存できません"},
    {Msg::PrintNotStarted, "印刷を始められません"},
    {Msg::PrintingFailed, "印刷に失敗しました"},

    {Msg::Overflow, "オーバーフローしました"},
    {Msg::DividedByZero, "０で割りました"},
    {Msg::ZeroDenominator, "分母が０です"},
    {Msg::CannotDivideByZero, "0 で割ることはできません"},
    {Msg::TooLarge, "数が大きくなりすぎるため、この操作はできません"},
    {Msg::TooLong, "式が長くなりすぎるため、この操作はできません"},
    {Msg::BadShikiNumber, "式の番号が正しくないため、この操作はできません"},
    {Msg::BadOp, "演算の指定が正しくないため、この操作はできません"},
    {Msg::OnlyConstantsSubstitute, "ｘ＝定数、ｙ＝定数　の形の式しか、代入できません"},
    {Msg::NoVariableToSubstitute, "代入する変数がありません"},
    {Msg::BoardFull, "いっぱいです。式を［訂正］または［クリア］してください"},
    {Msg::InvalidCharacter, "ページ {1}の問題 {2} の中に不正な文字　{3}　があります"},
    {Msg::BadProblem, "式　{1}は誤りです"},

    {Msg::OpError, "操作が誤りです"},
    {Msg::ChangeProblem, "問題を変更してください"},
    {Msg::NoSuchShiki, "式がありません"},
    {Msg::CannotMultiplyShiki, "式と式をかけることはできません"},
    {Msg::CannotDivideShiki, "式と式をわることはできません"},
    {Msg::AbsoluteOver1000, "絶対値が１０００を越える数は、入力できません。"},
    {Msg::MinusOperand, "（－）"},
    {Msg::CloseOperand, "）"},
    {Msg::CannotMultiplyByZero, "０をかけることはできません"},
    {Msg::CannotDivideByZeroKey, "０では割れません"},
    {Msg::SameFamilyAdd, "同じ式を変形した式はたせません"},
    {Msg::SameFamilySub, "同じ式を変形したしきはひけません"},
    {Msg::SameFamilySubst, "同じ式を変形したしきは代入できません"},
    {Msg::NoAnswer, "解は出ませんでした。"},

    {Msg::CaptionMul, "{1}式を{2}倍すると"},
    {Msg::CaptionDiv, "{1}式を{2}で割ると"},
    {Msg::CaptionAddNumber, "{1}に{2}をたすと"},
    {Msg::CaptionSubNumber, "{1}から{2}をひくと"},
    {Msg::CaptionAddShiki, "{1}と{2}をたすと"},
    {Msg::CaptionSubShiki, "{1}から{2}をひくと"},
    {Msg::CaptionSubst, "{1}を{2}に代入すると"},

    {Msg::KeyAdd, "＋"},
    {Msg::KeyMul, "×"},
    {Msg::KeySub, "－"},
    {Msg::KeyDiv, "÷"},
    {Msg::KeySubst, "代入"},

    {Msg::Solved, "解が出ました"},
    {Msg::AnyXY, "この式はどんなｘ、ｙでも成り立つので、解は求められません。"},
    {Msg::NoSolution, "解なし"},
    {Msg::Infinite, "解は無数にある"},
    {Msg::NoSolutionLine, "　　　解なし"},
    {Msg::NoSolutionRetry, "解なし？もう一度考えてみましょう"},
    {Msg::InfiniteRetry, "解が無数にある？もう一度考えてみましょう"},
    {Msg::Stars7, "★★★★★★★"},
    {Msg::Stars9, "★★★★★★★★★"},

    {Msg::SolveTheSystem1, "次の連立方程式を"},
    {Msg::SolveTheSystem2, "解きなさい。"},
    {Msg::Heading1, " Ｐ{1}［問{2}］次の連立方程式"},
    {Msg::Heading2, "　　　　 　を解きなさい。"},
    {Msg::FrameOperation, "操作"},
    {Msg::FrameNumber, "数値"},
    {Msg::Execute, "実行"},
    {Msg::Correct, "訂正"},
    {Msg::Usage, "使い方"},
    {Msg::NextProblem, "次の問題"},
    {Msg::ChangeUnit, "単元変更"},
    {Msg::MenuFile, "ﾌｧｲﾙ(&F)"},
    {Msg::MenuOpen, "単元変更(&C)"},
    {Msg::MenuPrint, "印刷(&P)"},
    {Msg::MenuEnd, "終了(&X)"},
    {Msg::MenuEdit, "編集(&E)"},
    {Msg::MenuTeisei, "訂正(&D)"},
    {Msg::MenuReset, "クリア(&C)"},
    {Msg::MenuDisplay, "表示(&V)"},
    {Msg::MenuKiroku, "実行記録(&R)"},
    {Msg::MenuRun, "実行(&R)"},
    {Msg::MenuExe, "実行(&R)"},
    {Msg::MenuHelp, "ヘルプ(&H)"},
    {Msg::MenuDispHelp, "使い方(&U)"},
    {Msg::MenuVersion, "バージョン情報(&V)"},
    {Msg::UnitFinished, "単元終了。単元を変えますか"},
    {Msg::ConfirmClear, "クリアしてもいいですか？"},
    {Msg::ConfirmExit, "終了してもいいですか"},

    {Msg::SelectTitle, "問題選択"},
    {Msg::PickAProblem, "①～⑩の問題を選んでください。"},
    {Msg::Ok, "ＯＫ"},
    {Msg::Cancel, "中止"},
    {Msg::ShowRecords, "記録表示"},
    {Msg::PageItem, "ページ {1}"},
    {Msg::ShikiButton, "{1}式"},

    {Msg::RecordTitle, "記録表示"},
    {Msg::RecordHeading, "現在までの実行記録"},
    {Msg::EraseRecords, "記録消去"},
    {Msg::RecordPage, "　ページ{1}"},
    {Msg::RecordColumns, "　月/日 回 秒"},
    {Msg::ConfirmErase, "マップを消去してもいいですか。"},
    {Msg::EraseFailed, "マップの初期化に失敗しました"},
    {Msg::RecordsUnreadable, "マップの読み込みに失敗しました"},
    {Msg::RecordsNotWritten, "マップの書き込みに失敗しました"},
    {Msg::RecordsKeptAt, "{1}　に元のファイルを残します"},
    {Msg::RecordsKeptFull, "{1}　まで控えがあるので、マップに書き込みません"},
    {Msg::RecordsKeptBefore, "{1}　に同じファイルが残してあります"},
    {Msg::RecordFile, "記録の保存先：{1}"},

    {Msg::HelpTitle, "説明"},
    {Msg::HelpBasics, "基本操作"},
    {Msg::HelpExample1, "例１"},
    {Msg::HelpExample2, "例２"},
    {Msg::HelpExample3, "例３"},
    {Msg::HelpExample4, "例４"},
    {Msg::HelpExample5, "例５"},
    {Msg::HelpExample6, "例６"},
    {Msg::HelpBack, "戻る"},
    {Msg::VerdictTitle, "特殊な解"},
    {Msg::VerdictQuestion, "解の種類を選んでください"},
    {Msg::VerdictNoSolution, "解なし"},
    {Msg::VerdictInfinite, "解は無数にある"},
    {Msg::AppTitle, "Mivalo"},
    {Msg::ProductName, "Hovenna Mivalo"},
    {Msg::AboutTitle, "バージョン情報"},
    {Msg::AboutOk, "OK"},
    {Msg::AboutVersion, "Version {1}"},

    {Msg::WebEnded, "Mivalo を終了しました"},
    {Msg::WebRestart, "もう一度始める"},
    {Msg::WebClose, "閉じる"},
    {Msg::MenuExportRecords, "記録の書き出し(&E)"},
    {Msg::MenuImportRecords, "記録の読み込み(&I)"},
    {Msg::ImportFailed, "{1}　この記録ファイルは読み込めません"},
    {Msg::MapLineCount, "{1} 行あります。記録ファイルは {2} 行です"},
    {Msg::MapNotNumber, "{1} 行目が整数ではありません"},
    {Msg::ConfirmImport, "{1}　今の記録をこのファイルの記録で置き換えます"},
    {Msg::StorageFailed, "ブラウザーに保存できません"},
    {Msg::ExportFailed, "記録を書き出せませんでした"},
    {Msg::StoredFile, "このブラウザの {1}"},
    {Msg::SiteFile, "このサイトの {1}"},
    {Msg::OldProblemsUsed,
     "先生の新しい問題（ques.dat）を読めなかったので、前に読めた問題を使います"},
    {Msg::MenuZoomIn, "拡大(&I)"},
    {Msg::MenuZoomOut, "縮小(&O)"},
    {Msg::MenuZoomReset, "標準の大きさ(&N)"},
    {Msg::CommandLineAbout,
     "連立方程式を１手ずつ変形して解く練習 (solving two linear equations step by step)"},
    {Msg::CommandLineArgs,
     "何か引数があると、Ctrl+Q で確認せずに終了します (with any argument, Ctrl+Q ends "
     "without asking)"},
    {Msg::CommandLineStudent, "学習の記録に付ける生徒の名前（この起動のあいだ）"},
    {Msg::CommandLineClass, "クラスのフォルダー：記録を生徒ごとのフォルダーに置きます"},
    {Msg::SpeakShiki, "式{1}"},
    {Msg::SpeakShikiWith, "式{1} {2}"},
    {Msg::SpeakAdd, "たす"},
    {Msg::SpeakMul, "かける"},
    {Msg::SpeakSub, "ひく"},
    {Msg::SpeakDiv, "わる"},
    {Msg::SpeakSubst, "代入する"},
    {Msg::SpeakMinus, "マイナス"},
    {Msg::SpeakBrace, "連立方程式の括弧"},
    {Msg::SpeakNextMark, "次の問題へ進めます"},
    {Msg::SpeakMenuBar, "メニュー"},
    {Msg::SpeakPrint, "画面を印刷"},
    {Msg::SpeakPages, "ページ"},
    {Msg::SpeakRecordBox, "ページ{1}の記録"},
    {Msg::SpeakVerdictAbout, "{1} から、解の種類を選んでください"},
    {Msg::SpeakSortBy, "並べ替え"},
    {Msg::SpeakClassNotes, "補足"},
    {Msg::SpeakClassUp, "前の生徒"},
    {Msg::SpeakClassDown, "次の生徒"},

    {Msg::NoJapaneseFont,
     "日本語のフォントが見つからないため、文字が正しく表示されません。\r\n"
     "fonts-ipafont-gothic と fonts-ipafont-mincho をインストールしてください。"},
    {Msg::LanguageName, "日本語"},
    {Msg::MenuLanguage, "言語 / Language(&L)"},

    {Msg::MenuHint, "ヒント(&T)"},
    {Msg::MenuModel, "模範解答(&M)"},
    {Msg::MenuPractice, "練習問題(&P)"},
    {Msg::HintTitle, "ヒント"},
    {Msg::HintAnswer, "{1}、{2} = {3} が求まります。"},
    {Msg::HintVerdict, "{1}、x も y も消えます。解の種類を考えましょう。"},
    {Msg::HintEliminate, "{1}、{2} が消えて、{3} だけの式になります。"},
    {Msg::HintSubstitute, "{1}、{2} に {3} が入って、{4} だけの式になります。"},
    {Msg::HintMatch, "{1}、{2}と {3} の係数がそろいます。"},
    {Msg::HintMatchOpposite, "{1}、{2}と {3} の係数の絶対値がそろいます。"},
    {Msg::HintMatchFirst,
     "{1}、{2} の係数が {3} になります。{4}も何倍かして、{2} の係数の絶対値を {3} にそろえます。"},
    {Msg::HintFractions, "{1}、分母がはらわれて、係数が整数になります。"},
    {Msg::HintDecimals, "{1}、小数がなくなって、係数が整数になります。"},
    {Msg::HintLeft, "{1}、左辺の数が右辺に移って、左辺は {2} の項だけになります。"},
    {Msg::HintOne, "{1}、{2} の係数が 1 になります。"},
    {Msg::HintWhole, "{1}、係数が整数になります。"},
    {Msg::HintSmaller, "{1}、式の数が小さくなります。"},
    {Msg::HintMakes, "{1}、{2} ができます。"},
    {Msg::HintLeftToGo, "あと {1} 式で解けます。"},
    {Msg::HintSolved, "この問題は解けています。［次の問題］に進みましょう。"},
    {Msg::HintTakeBack, "このままでは⑫までに解けません。［訂正］で{1}を取り消しましょう。"},
    {Msg::HintTooLong,
     "ここからの解き方がすぐには見つかりません。［訂正］で{1}を取り消しましょう。"},
    {Msg::HintNoWay, "この問題は⑫までの式では解けません。"},
    {Msg::HintNoProblem, "問題がありません。"},
    {Msg::ModelTitle, "模範解答"},
    {Msg::ModelHeading, " Ｐ{1}［問{2}］の模範解答"},
    {Msg::ModelHeadingPractice, " Ｐ{1}［練習］の模範解答"},
    {Msg::ModelLength, "新しい式 {1} 個で解けます"},
    {Msg::ModelShorter, "もっと短い解き方：新しい式 {1} 個"},
    {Msg::ModelTextbook, "教科書の解き方：新しい式 {1} 個"},
    {Msg::ModelShowShorter, "短い解き方"},
    {Msg::ModelShowTextbook, "教科書の解き方"},
    {Msg::ModelAnswer, "答え"},
    {Msg::ModelNoWay, "⑫までの式では解けません"},
    {Msg::ModelClose, "閉じる"},
    {Msg::PracticeHeading, " Ｐ{1}［練習］次の連立方程式"},
    {Msg::PracticeFailed, "練習問題を作れませんでした"},

    {Msg::CheckUsage, "使い方: mivalo-check [ファイル]"},
    {Msg::CheckOptions,
     "  -h, --help     この説明を表示して終了します\n"
     "  -v, --version  バージョンを表示して終了します\n"
     "ファイルを指定しないと、mivalo が読む ques.dat を調べます"},
    {Msg::CheckUnreadable, "{1}　ファイルが読めません（{2}）"},
    {Msg::CheckLineCount, "ファイルは {1} 行です。36 行が必要です"},
    {Msg::CheckExtraLines, "ファイルは {1} 行です。37 行目から後は読まれません"},
    {Msg::CheckNoTitle, "ページの見出しがありません"},
    {Msg::CheckTitleLooksLikeProblem, "見出しの行に「;」があります"},
    {Msg::CheckNoLine, "問題の行がありません"},
    {Msg::CheckZeroEquation, "問題の式がｘもｙもない式です"},
    {Msg::CheckTooWide, "式　{1}　が枠に入りません"},
    {Msg::CheckAnswers, "x={1}、y={2}"},
    {Msg::CheckNoRoom, "⑫までの式では解けません"},
    {Msg::CheckSummary, "{2} 問のうち {1} 問が使えます"},
    {Msg::CheckAtLine, "{1} 行目：{2}"},
    {Msg::CheckGaveUp, "⑫までで解けるかどうか、調べきれませんでした"},

    {Msg::CsvOpenQuote, "引用符が閉じていません"},
    {Msg::CsvAfterQuote, "引用符のあとに文字があります"},
    {Msg::CsvStrayQuote, "欄の途中に引用符があります"},
    {Msg::LogFieldCount, "欄が {1} あります。{2} 欄が必要です"},
    {Msg::LogBadField, "「{1}」の欄が正しくありません"},
    {Msg::LogNotUtf8, "UTF-8 の文字でないバイトがあります"},
    {Msg::LogNoHeader, "学習の記録の見出しの行がありません"},
    {Msg::LogAtRow, "{1} 件目：{2}"},
    {Msg::LogNotWritten, "学習の記録を書き込めませんでした"},
    {Msg::MenuStudent, "名前(&N)..."},
    {Msg::StudentTitle, "名前の設定"},
    {Msg::StudentName, "名前"},
    {Msg::StudentClass, "組"},
    {Msg::StudentNumber, "番号"},
    {Msg::StudentNote, "記録に名前が付きます（なくてもかまいません）"},
    {Msg::StudentOK, "ＯＫ"},
    {Msg::StudentCancel, "キャンセル"},
    {Msg::StudentNotSaved, "名前を保存できませんでした"},
    {Msg::ClassUnwritable,
     "{1}"
     "　クラスのフォルダーに書き込めないので、記録はこのコンピューターの自分のフォルダーに保存しま"
     "す"},
    {Msg::MenuClass, "クラスの記録(&C)"},
    {Msg::ClassTitle, "クラスの記録"},
    {Msg::ClassStudent, "名前"},
    {Msg::ClassNoName, "名前なし"},
    {Msg::ClassSolvedBy, "解けた人数"},
    {Msg::ClassMedian, "時間の中央値"},
    {Msg::ClassCell, "{1}回 {2} H{3} 誤{4}"},
    {Msg::ClassRefusedMost, "よく誤った操作"},
    {Msg::ClassRefusedLine, "{1} {2}　{3}（{4} 回）"},
    {Msg::ClassNotLogs, "記録でないファイル"},
    {Msg::ClassNotLogLine, "{1}　{2}"},
    {Msg::ClassNone, "記録がありません"},
    {Msg::ClassChart, "解けた人数（ページ {1}）"},
    {Msg::ClassStudents, "{1} 人"},
    {Msg::ClassExport, "CSV 書き出し"},
    {Msg::ClassPrint, "印刷"},
    {Msg::ClassOpen, "ファイルを開く"},
    {Msg::ClassClose, "閉じる"},
    {Msg::ClassUp, "▲"},
    {Msg::ClassDown, "▼"},
    {Msg::ClassExported, "{1}　に書き出しました"},
    {Msg::ClassExportFailed, "CSV ファイルを書き出せませんでした"},
    {Msg::ClassUsage,
     "使い方: mivalo-class [--page N] フォルダー|ファイル...\n  --page N    ページ N "
     "だけ（1〜6）\n  --help      この説明\n  --version   版"},
    {Msg::ClassColumnSolved, "{1} 解けた回数"},
    {Msg::ClassColumnBest, "{1} 最短秒"},
    {Msg::ClassColumnHints, "{1} ヒント"},
    {Msg::ClassColumnWrong, "{1} 誤り"},
};

// Count stands last in Msg and the enumerators have no explicit values, so its value is the number
// of messages. A new message must go before it.
constexpr std::size_t kCount = static_cast<std::size_t>(Msg::Count);
// kRows takes its size from its initializer, so a forgotten or extra row would otherwise compile
// and leave the table short or long.
static_assert(std::size(kRows) == kCount, "every message has exactly one text");

// Checks each row's id against its index: kRows[3] must hold ButtonCancel, whose value is 3.
// Tables copies the texts by index alone, so two swapped rows would make each message show the
// other's text. Together with the count check this also rules out duplicate and missing ids.
constexpr bool InOrder() {
  for (std::size_t i = 0; i < kCount; ++i) {
    if (static_cast<std::size_t>(kRows[i].id) != i) return false;
  }
  return true;
}
static_assert(InOrder(), "the rows follow the order of Msg");

using Table = std::array<std::string, kCount>;

// One language of the set: its code and its texts in the order of Msg, nullptr where it has
// none (the Japanese text stands there).
struct Catalogue {
  // LanguageOfTag turns '-' into '_' before it compares, and compares case exactly, so a regional
  // code is found only when it is written like "pt_BR".
  std::string_view code;
  // Tables reads entries 0 to kCount - 1 without a length to check against, so the array must have
  // an entry for each message, with nullptr for a gap.
  const char* const* texts;
};

// kTranslations: po/*.po as the build compiled them (scripts/messages table).
#include "catalogues.inc"

// Japanese comes from kRows and has no entry in kTranslations, hence the extra one. Language l is
// therefore entry l - 1 there.
constexpr std::size_t kLanguages = 1 + kTranslations.size();

// Builds the tables at the first call and returns the same ones afterwards. Initialising a local
// static runs once even when several threads arrive together. Nothing changes the vector later,
// which is what lets Text hand out references that stay valid after a change of language.
const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = [] {
    std::vector<Table> all(kLanguages);
    for (std::size_t i = 0; i < kCount; ++i)
      all[kJapanese][i] = kRows[i].text;
    // Starts at 1 because table 0 is the Japanese one filled above; with no translations the loop
    // does not run.
    for (std::size_t l = 1; l < kLanguages; ++l) {
      for (std::size_t i = 0; i < kCount; ++i) {
        const char* t = kTranslations[l - 1].texts[i];
        // The fallback is settled here, once, so lookups need no test for a missing translation.
        // An empty string is not nullptr and counts as a translation.
        all[l][i] = t != nullptr ? t : kRows[i].text;
      }
    }
    return all;
  }();
  return tables;
}

// Stays below kLanguages, since SetLanguage is the only writer and checks the range. The constant
// initial value makes Text usable before any language is chosen.
Language current = kJapanese;

}  // namespace

std::size_t LanguageCount() {
  return kLanguages;
}

// Japanese is answered first because language - 1 would wrap around for 0. An index out of range
// gives an empty code, which LanguageOfTag never accepts as a match.
std::string_view LanguageCode(Language language) {
  if (language == kJapanese) return "ja";
  return language < kLanguages ? kTranslations[language - 1].code : std::string_view();
}

// "pt-BR.UTF-8" is cut to "pt-BR", becomes "pt_BR", and is then looked for as "pt_BR" and after
// that as "pt". When '.' or '@' is absent, find gives npos, so the smaller position wins and
// substr keeps the whole tag if both are absent.
std::optional<Language> LanguageOfTag(std::string_view tag) {
  // ll_CC.charset@modifier or ll-CC: the charset and modifier name no language.
  tag = tag.substr(0, std::min(tag.find('.'), tag.find('@')));
  std::string code(tag);
  std::replace(code.begin(), code.end(), '-', '_');
  // The candidates form the outer loop so that an exact regional code in a later language beats a
  // bare language code in an earlier one. Without an underscore both candidates are equal and the
  // second round finds nothing new.
  for (const std::string& wanted : {code, code.substr(0, code.find('_'))}) {
    for (Language l = 0; l < kLanguages; ++l) {
      // A tag such as ".UTF-8" or "_GB" leaves an empty candidate, which must not count as naming
      // a language.
      if (!wanted.empty() && LanguageCode(l) == wanted) return l;
    }
  }
  return std::nullopt;
}

// The environment is read through the function passed in, so a caller can supply its own values.
// The results are copies and do not depend on the environment's storage afterwards.
std::vector<std::string> LocaleLanguages(const char* (*getenv)(const char*)) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = getenv(name);
    // A variable set to the empty string counts as unset, and the search goes on to the next name.
    if (v != nullptr && *v != '\0') {
      locale = v;
      break;
    }
  }
  std::vector<std::string> wanted;
  // Only the charset is cut off, so that "C.UTF-8" is recognised as C too.
  const std::string bare = locale.substr(0, locale.find('.'));
  // When none of the three variables is set, bare is empty and passes this test, so LANGUAGE is
  // still honoured.
  if (bare != "C" && bare != "POSIX") {
    const char* list = getenv("LANGUAGE");
    std::string_view rest = list != nullptr ? list : "";
    while (!rest.empty()) {
      // The last item has no colon after it; its end is then the end of the list.
      const std::size_t colon = std::min(rest.find(':'), rest.size());
      // Empty items are skipped: "de::en" gives "de" and "en".
      if (colon > 0) wanted.emplace_back(rest.substr(0, colon));
      // Removing more than the view holds is undefined, and colon + 1 is one too many for the last
      // item, hence the limit. The view then becomes empty and ends the loop.
      rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
  }
  // The locale itself comes after the LANGUAGE list as the last resort, and goes in uncut, since
  // LanguageOfTag strips the charset.
  if (!locale.empty()) wanted.push_back(locale);
  return wanted;
}

// Each tag is tried fully, including its language alone, before the next one: for "en_GB" then
// "de", a set with "en" and "de" gives "en". A "ja" tag stops the search like any other match.
Language ChooseLanguage(const std::vector<std::string>& wanted) {
  for (const std::string& tag : wanted) {
    if (const auto l = LanguageOfTag(tag)) return *l;
  }
  return kJapanese;
}

// Affects later lookups only. Strings and references already obtained keep their old language, so
// text on display has to be fetched again or passed through Translate.
void SetLanguage(Language language) {
  current = language < LanguageCount() ? language : kJapanese;
}

Language CurrentLanguage() {
  return current;
}

const std::string& Text(Msg id) {
  return Text(id, current);
}

// Both indexes are checked before the table is touched. An id at or beyond Count gives an empty
// string, and an unknown language gives Japanese.
const std::string& Text(Msg id, Language language) {
  const auto i = static_cast<std::size_t>(id);
  // Returned by reference, so it has to outlive the call.
  static const std::string kNone;
  if (i >= kCount) return kNone;
  return Tables()[language < LanguageCount() ? language : kJapanese][i];
}

namespace {

// Whether text is pattern with each {n} standing for a non-empty argument; fills args (by
// place) when so. The first argument that lets the rest match is taken.
bool Match(std::string_view pattern, std::string_view text, std::array<std::string_view, 9>& args) {
  // The whole text must be used up: a pattern that ends while text remains does not match.
  if (pattern.empty()) return text.empty();
  if (pattern.size() >= 3 && pattern[0] == '{' && pattern[2] == '}' && pattern[1] >= '1' &&
      pattern[1] <= '9') {
    const auto n = static_cast<std::size_t>(pattern[1] - '1');
    // Tries the shortest argument first and grows it byte by byte. For "{1}から{2}をひくと" and
    // "①から3をひくと", lengths 1 and 2 fail because ① takes three bytes; at 3 the fixed "から" fits and
    // {2} takes "3".
    for (std::size_t len = 1; len <= text.size(); ++len) {
      if (Match(pattern.substr(3), text.substr(len), args)) {
        // Written only after the rest has matched, so failed attempts leave nothing in args. If a
        // place occurs twice, the leftmost is written last and wins; the two pieces are not
        // compared. The views point into the caller's text.
        args[n] = text.substr(0, len);
        return true;
      }
    }
    return false;
  }
  // Fixed text is compared one byte at a time, so the recursion is at most about as deep as the
  // pattern is long.
  return !text.empty() && text[0] == pattern[0] && Match(pattern.substr(1), text.substr(1), args);
}

}  // namespace

// Tries each message's pattern in the source language and refills the best match in the target
// language. The pattern has to cover the text from first byte to last, so a message with something
// appended is found only if a place at its end can take the addition. Gives nullopt for empty text
// or when no pattern fits.
std::optional<std::string> Translate(std::string_view text, Language from, Language to) {
  if (text.empty()) return std::nullopt;
  // The message with the most fixed text wins: "{1}式" must not take what "{1}式を{2}倍すると"
  // says, nor a bare place anything at all.
  std::optional<std::string> best;
  std::size_t bestFixed = 0;
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string& pattern = Text(static_cast<Msg>(i), from);
    // Each place takes three bytes, so this is the count of fixed bytes: "{1}式" has 6 - 3 = 3, and
    // "{1}式を{2}倍すると" has 24 - 6 = 18.
    const std::size_t fixed = pattern.size() - 3 * Places(pattern).size();
    // A pattern made only of places would match almost anything and is left out. On a tie the
    // earlier message stays: CaptionSubNumber and CaptionSubShiki share one Japanese text, so from
    // Japanese the first of them is taken. Testing this before Match also saves the costlier work.
    if (fixed == 0 || fixed <= bestFixed) continue;
    std::array<std::string_view, 9> args{};
    if (!Match(pattern, text, args)) continue;
    // All nine slots are passed whatever the message uses. One that the source pattern did not
    // fill is empty, so a place found only in the target text disappears.
    best = Text(static_cast<Msg>(i), to,
                {args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8]});
    bestFixed = fixed;
  }
  return best;
}

// Repeated places are kept, "{2}{1}{1}" giving 1, 1, 2, and Translate relies on that to count the
// bytes places take up. "{0}" and "{10}" are ordinary text here, as they are in Match and Text.
std::vector<int> Places(std::string_view text) {
  std::vector<int> places;
  // Written as i + 2 < size because size() - 2 would wrap around for texts shorter than two bytes.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9')
      places.push_back(text[i + 1] - '0');
  }
  // Sorted so that the lists of two languages can be compared directly even when their sentences
  // use the places in a different order.
  std::sort(places.begin(), places.end());
  return places;
}

std::string Text(Msg id, std::initializer_list<std::string_view> args) {
  return Text(id, current, args);
}

// Copies the pattern in one pass and puts the arguments in as it goes: CaptionMul with "①" and "3"
// gives "①式を3倍すると". Inserted arguments are not scanned again, so a "{2}" inside one stays as it
// is.
std::string Text(Msg id, Language language, std::initializer_list<std::string_view> args) {
  const std::string& pattern = Text(id, language);
  std::string out;
  // The 16 bytes are only a guess at the room for arguments; longer ones make the string grow.
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // {n} with one digit: nine arguments are more than any text needs.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
      // A place without an argument vanishes from the result, and arguments without a place are
      // ignored.
      if (n < args.size()) out += *(args.begin() + n);
      // Together with the loop's own step this passes the three bytes of the place.
      i += 2;
    } else {
      // Copying single bytes keeps Japanese characters whole, because in UTF-8 no byte of a
      // multibyte character equals '{'.
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace ui
