// What a unit of screens looks like: its interface (the number of screens,
// the procedure that draws one, a typed constant for each field) and its
// implementation (each screen a constant, as in a colour program, and the
// procedure). Its names are the interface a program of the user's own is
// written against, so they stay as they are once written: for the unit
// MENU, menuscreens, drawmenu and menu_<field>.
#pragma once

#include <array>
#include <string_view>

// "unit " BaseName ";" and the lines that tell how the unit is used.
inline constexpr std::string_view UnitNameStart = "unit ";
inline constexpr std::array<std::string_view, 5> UnitComment = {
    "",
    "{ Screens to draw in a program of your own: draw<unit>(screen, row, column)",
    "  draws screen 1 to <unit>screens with its top left cell at row and column",
    "  of the terminal, and writefield(<unit>_<field>, row, column, text) writes",
    "  text into that field of the screen drawn there. }",
};
inline constexpr std::array<std::string_view, 7> UnitInterfaceStart = {
    "", "interface", "", "uses", "  tpcrt;", "", "const",
};

// "  " name "screens = " the number of screens ";"
inline constexpr std::string_view ScreenCountStart = "  ";
inline constexpr std::string_view ScreenCountName = "screens = ";
// "procedure draw" name "(screen, row, column: integer);", in the interface
// and again as the implementation's heading, without the semicolon there.
inline constexpr std::string_view DrawProcedureStart = "procedure draw";
inline constexpr std::string_view DrawProcedureParameters = "(screen, row, column: integer);";

// The fields: "const", then for each
// "  " name "_" field ": fieldplace = (screen: " s "; row: " r "; column: " c
// "; width: " w "; attribute: " a ");"
inline constexpr std::string_view FieldsStart = "const";
inline constexpr std::string_view FieldStart = "  ";
inline constexpr std::string_view FieldNameJoin = "_";
inline constexpr std::array<std::string_view, 5> FieldPlaceParts = {
    ": fieldplace = (screen: ", "; row: ", "; column: ", "; width: ", "; attribute: ",
};
inline constexpr std::string_view FieldPlaceEnd = ");";

inline constexpr std::string_view UnitImplementation = "implementation";

// The procedure's body: the colour settings of a colour screen, then
// "  case screen of", "    " n ": drawcolourscreenat(screencells" n
// ", row, column);" for each screen, "  end;" and "end;". A screen whose
// cells have colours of their own is drawn with them:
// "    " n ": drawdirectcolourscreenat(screencells" n ", screencolours" n
// ", row, column);". A unit of no screen draws nothing and has no case.
inline constexpr std::string_view DrawProcedureBegin = "begin";
inline constexpr std::string_view ScreenCaseStart = "  case screen of";
inline constexpr std::string_view ScreenCaseArmStart = "    ";
inline constexpr std::string_view ScreenCaseArmCall = ": drawcolourscreenat(screencells";
inline constexpr std::string_view ScreenCaseArmDirectCall =
    ": drawdirectcolourscreenat(screencells";
inline constexpr std::string_view ScreenCaseArmColours = ", screencolours";
inline constexpr std::string_view ScreenCaseArmEnd = ", row, column);";
inline constexpr std::string_view ScreenCaseEnd = "  end;";
inline constexpr std::string_view DrawProcedureEnd = "end;";

inline constexpr std::string_view UnitEnd = "end.";
