{ The screen operations that the programs velk writes call, for Free Pascal
  on an ANSI terminal. A PC video attribute is shown with exactly the SGR
  sequence that velk itself uses for it, so a converted screen looks the
  same in velk's sample and in the program.

  Compile a generated program with:

    fpc -Mtp -Fu<folder of this file> -FU. MENU.TP

  -FU. puts the compiled unit beside the program: this file's own folder,
  where it is installed, is usually not writable. The Debian package also
  installs the unit compiled where fpc looks for units, and there
  fpc -Mtp MENU.TP is enough. tpcrt_tables.inc, beside this file, holds
  the tables that velk's own console uses, written out by the build.

  The unit keeps the 25 rows of 80 cells as video memory held them, and
  the terminal shows the top left corner of that screen: on a smaller
  window, what falls past its last row or column is not drawn, and a
  resized window is drawn again from the copy, as much of it as fits.

  Each byte shows as its code page 437 glyph, as on a PC screen: in UTF-8
  when the locale names it (the first of LC_ALL, LC_CTYPE and LANG that is
  set and not empty), otherwise as a one-cell ASCII stand-in. The colours
  are the VGA's own in 24-bit colour when COLORTERM is "truecolor" or
  "24bit", or those a program set with setpalette, or a cell's own that
  drawdirectcolourscreen gives it, and the terminal's 16-colour palette
  otherwise.

  Ctrl-Z gives the cursor and the default colours back while the program
  is stopped; after fg the screen is drawn again. A continue that comes
  right after the stop, before the program has stopped, is never lost
  while readln waits. A terminal that hangs up ends the program as SIGHUP
  does (a shell shows 129), even when SIGHUP is ignored (nohup): there is
  nothing left to show the next screen on. Ctrl-C, Ctrl-\, SIGTERM
  or SIGHUP leave the terminal as the program's normal end does (default
  colours, cursor shown, screen cleared) before the program ends as the
  signal ends it, and so do a run-time error and a halt.

  A standard input that cannot be read (closed, or open for writing only,
  as nohup leaves it) gives way to the terminal for Enter; with no
  terminal either, the program says so on standard error and ends at once.

  Monochrome terminals are recognised as velk recognises them, as far as a
  unit without a terminfo reader can: NO_COLOR set and not empty, or TERM
  unset, empty or "dumb". A terminal whose terminfo entry has no colours
  (TERM=vt100, for instance) is not detected here; set NO_COLOR=1 for it. }
unit tpcrt;

{$mode tp}

{ Where the system call that reads signals as a file is known by number,
  a Ctrl-Z at readln is taken from it, where no continue can be lost. }
{$ifdef linux}
{$ifdef cpux86_64}
{$define STOP_SIGNAL_FILE}
{$endif}
{$endif}

interface

{ Hides the terminal's cursor. }
procedure hiddencursor;

{ Shows the terminal's cursor again. }
procedure normalcursor;

{ Clears the screen in the terminal's default colours; cursor to 1,1. }
procedure clrscr;

{ Puts text into consecutive cells from row, column on, in attribute
  (bits 0-3 foreground, 4-6 background, 7 blink), going on at column 1 of
  the next row past column 80 and stopping at the last cell; a start off
  the screen draws nothing. The cursor and the colours of later text stay
  as they were. }
procedure fastwrite(text: string; row, column, attribute: byte);

{ Sets the colours of later text back to the terminal's defaults. }
procedure normvideo;

{ Fills every cell with a blank in attribute, as a PC's screen was cleared,
  whatever the terminal's own colours; cursor to 1,1. }
procedure blankscreen(attribute: byte);

{ From now on bit 7 of an attribute is a bright background, not blink, as
  on a VGA with blinking switched off. }
procedure brightbackground;

{ From now on colour (0 to 15) is shown as red, green and blue (0 to 255
  each) where the terminal takes 24-bit colour, as a VGA's palette register
  set it; a 16-colour terminal shows its own colour as before. The colour
  goes with every cell drawn, so the terminal's own palette never changes
  and there is nothing to set back at the end. }
procedure setpalette(color, red, green, blue: byte);

type
  { One row of a colour screen: its characters, and a colour for each of
    them, the attribute in two hexadecimal digits (1E is yellow on blue),
    or anything else, such as .., where nothing is drawn and the screen
    shows as it was cleared. }
  colourrow = record
    text: string[80];
    colours: string[160];
  end;
  colourscreen = array[1..25] of colourrow;

  { The 24-bit colours of a row's cells, for art that gives colours beyond
    the sixteen of the attributes: six hexadecimal digits a cell, its red,
    green and blue (FF8000 is orange), forty cells a part; anything else,
    such as ......, or a part that ends before the cell, leaves the cell in
    its attribute's colour. }
  cellcolours = array[1..2] of string[240];
  { A colour screen's own colours, row by row: its foregrounds and its
    backgrounds. A terminal with 24-bit colour shows them; any other shows
    the attributes, which hold the nearest of the sixteen. }
  directcolourrow = record
    foregrounds: cellcolours;
    backgrounds: cellcolours;
  end;
  directcolourscreen = array[1..25] of directcolourrow;

{ Draws the rows of a colour screen, each run of cells of one colour with
  one fastwrite. }
procedure drawcolourscreen(const screen: colourscreen);

{ Draws the rows of a colour screen as drawcolourscreen does, each cell in
  the colours of its own that colours gives it. }
procedure drawdirectcolourscreen(const screen: colourscreen; const colours: directcolourscreen);

{ The same with the screen's top left cell at row, column of the screen,
  so that a screen drawn over another is a window: only the cells it draws
  are drawn, and those that fall past an edge of the screen are left out,
  nothing going on at the next row. A program draws the screens of a unit
  velk wrote so. }
procedure drawcolourscreenat(const screen: colourscreen; row, column: longint);
procedure drawdirectcolourscreenat(const screen: colourscreen; const colours: directcolourscreen;
  row, column: longint);

type
  { Where a field of a unit's screen is: the screen (from 1), its first
    cell's row and column as if the screen were drawn at 1, 1, how many
    cells it takes, and their attribute. }
  fieldplace = record
    screen, row, column, width, attribute: integer;
  end;

{ Writes text into the field of the screen drawn at row, column: cut or
  padded with blanks to the field's width, in the field's attribute, what
  falls past an edge of the screen left out as drawcolourscreenat leaves it
  out. }
procedure writefield(const place: fieldplace; row, column: longint; const text: string);

implementation

uses
  baseunix, termio{$ifdef STOP_SIGNAL_FILE}, syscall{$endif};

const
  ScreenRows = 25;
  ScreenColumns = 80;

  {$I tpcrt_tables.inc}

  Escape = #27;
  { CAN ends any sequence the terminal is in the middle of, so that what
    follows is read from its start. }
  Cancel = #24;

  { A cell that clrscr blanked, in the terminal's default colours rather
    than in any attribute. }
  ClearedCell = $100;

  { A cell's colour is its attribute's, not one of its own. }
  NoDirectColour = -1;
  { The cells of a part of cellcolours. }
  CellsPerColourPart = 40;

  { The signals that end a program while it waits for Enter. }
  EndingSignals: array[1..4] of longint = (SIGINT, SIGQUIT, SIGTERM, SIGHUP);

type
  TColorDepth = (MonochromeColors, IndexedColors, DirectColors);

  { Bytes gathered for the terminal, so that one screen operation reaches it
    in a single write and never interleaved with anything else. }
  TSequence = record
    Length: longint;
    Bytes: array[1..4096] of char;
  end;

var
  Depth: TColorDepth;
  Utf8Terminal: boolean;
  { Each byte's UTF-8 glyph, cut out of GlyphChart once. }
  Glyphs: array[0..255] of string[4];

  { The screen as video memory held it: each cell's byte, and its attribute
    or ClearedCell, and the 24-bit colours of its own, $RRGGBB, or
    NoDirectColour. The terminal is drawn from it again whenever its window
    changes or the program comes back from being stopped. }
  ScreenCharacters: array[1..ScreenRows, 1..ScreenColumns] of char;
  ScreenAttributes: array[1..ScreenRows, 1..ScreenColumns] of word;
  ScreenForegrounds: array[1..ScreenRows, 1..ScreenColumns] of longint;
  ScreenBackgrounds: array[1..ScreenRows, 1..ScreenColumns] of longint;
  CursorHidden: boolean;
  { Bit 7 of an attribute is a bright background (brightbackground). }
  BlinkIsBright: boolean;
  { The 24-bit colour of each colour: the VGA's, or as setpalette set it. }
  Colors: array[0..15, 0..2] of byte;

  { The signals that draw (a resize, a stop and the continue after it):
    blocked while a screen operation changes the copy and sends its bytes,
    so that they are acted on once it has ended. }
  DrawingSignals: TSigSet;
  { Every signal the unit handles; each handler blocks all of them. }
  HandledSignals: TSigSet;

  { Whether a stop is being made: the continue that ends it leaves the
    drawing to the stop. }
  Stopping: boolean;

  { Input's own read, which the unit's calls. }
  ReadInputAsBefore: CodePointer;
  { Readable while a stop signal is pending; -1 when there is none. }
  StopSignalFile: longint;

procedure Append(var sequence: TSequence; const piece: string);
var
  index: integer;
begin
  for index := 1 to System.Length(piece) do
    if sequence.Length < SizeOf(sequence.Bytes) then
    begin
      Inc(sequence.Length);
      sequence.Bytes[sequence.Length] := piece[index];
    end;
end;

function Decimal(value: integer): string;
var
  digits: string;
begin
  Str(value, digits);
  Decimal := digits;
end;

{ Writes the bytes as they are, all of them unless the terminal is gone; a
  signal's handler may call it, since it makes system calls only (and
  changes errno, which the handlers keep). }
procedure WriteOut(const sequence: TSequence);
var
  written, result: longint;
begin
  written := 0;
  while written < sequence.Length do
  begin
    result := fpWrite(1, PChar(@sequence.Bytes[written + 1]), sequence.Length - written);
    if result > 0 then
      written := written + result
    else if fpGetErrno <> ESysEINTR then
      exit;
  end;
end;

{ Writes the sequence to standard output, after whatever the program itself
  has written, so the screen shows it before readln waits for a key. }
procedure Send(const sequence: TSequence);
begin
  Flush(Output);
  WriteOut(sequence);
end;

procedure SendText(const text: string);
var
  sequence: TSequence;
begin
  sequence.Length := 0;
  Append(sequence, text);
  Send(sequence);
end;

{ A screen operation runs between these two: a resize or a stop that comes
  meanwhile is acted on when it ends, never halfway through. }
procedure BeginOperation(var previous: TSigSet);
begin
  fpSigProcMask(SIG_BLOCK, @DrawingSignals, @previous);
end;

procedure EndOperation(var previous: TSigSet);
begin
  fpSigProcMask(SIG_SETMASK, @previous, nil);
end;

{ The terminal's size as it reports it now, since the window may be resized
  at any moment; one that does not say (output to a file or a pipe) is
  taken to show the whole screen. }
procedure SizeNow(var rows, columns: integer);
var
  size: TWinSize;
begin
  rows := ScreenRows;
  columns := ScreenColumns;
  if fpIOCtl(1, TIOCGWINSZ, @size) = 0 then
    if (size.ws_row > 0) and (size.ws_col > 0) then
    begin
      rows := size.ws_row;
      columns := size.ws_col;
    end;
end;

{ A colour of Colors as $RRGGBB. }
function PaletteColor(color: byte): longint;
begin
  PaletteColor := longint(Colors[color, 0]) shl 16 or longint(Colors[color, 1]) shl 8 or
    Colors[color, 2];
end;

function DirectColor(selector: byte; color: longint): string;
begin
  DirectColor := ';' + Decimal(selector) + ';2;' + Decimal((color shr 16) and $FF) + ';' +
    Decimal((color shr 8) and $FF) + ';' + Decimal(color and $FF);
end;

{ The SGR sequence that selects the attribute, starting from the terminal's
  defaults. Without colours, bright shows as bold, a light grey background
  as reverse video and blink as blink; black on black, bright or blinking,
  shows nothing at all. A terminal with 24-bit colour shows a cell's own
  colours, $RRGGBB, in place of its attribute's; any other shows the
  attribute alone. }
function CellSgr(attribute: byte; ownForeground, ownBackground: longint): string;
var
  foreground, background: byte;
  blink: boolean;
  sgr: string;
begin
  foreground := attribute and $07;
  background := (attribute shr 4) and $07;
  blink := (attribute and $80) <> 0;
  { With iCE colours bit 7 gives the background its bright form (8 to 15)
    instead of blink; a terminal without colours shows neither. }
  if BlinkIsBright and blink then
  begin
    blink := false;
    if Depth <> MonochromeColors then
      background := background + 8;
  end;
  sgr := Escape + '[0';
  case Depth of
    DirectColors:
      begin
        if ownForeground = NoDirectColour then
          ownForeground := PaletteColor(attribute and $0F);
        if ownBackground = NoDirectColour then
          ownBackground := PaletteColor(background);
        sgr := sgr + DirectColor(38, ownForeground) + DirectColor(48, ownBackground);
        if blink then
          sgr := sgr + ';5';
      end;
    IndexedColors:
      begin
        if (attribute and $08) <> 0 then
          sgr := sgr + ';' + Decimal(90 + PcToAnsiColor[foreground])
        else
          sgr := sgr + ';' + Decimal(30 + PcToAnsiColor[foreground]);
        if background >= 8 then
          sgr := sgr + ';' + Decimal(100 + PcToAnsiColor[background - 8])
        else
          sgr := sgr + ';' + Decimal(40 + PcToAnsiColor[background]);
        if blink then
          sgr := sgr + ';5';
      end;
    MonochromeColors:
      if (foreground = 0) and (background = 0) then
        sgr := sgr + ';8'
      else
      begin
        if (attribute and $08) <> 0 then
          sgr := sgr + ';1';
        if background = 7 then
          sgr := sgr + ';7';
        if blink then
          sgr := sgr + ';5';
      end;
  end;
  CellSgr := sgr + 'm';
end;

{ The variable's value, or empty when it is not set. }
function EnvironmentValue(const name: string): string;
var
  terminated, found: string;
  value: PChar;
begin
  terminated := name + #0;
  value := fpGetEnv(@terminated[1]);
  found := '';
  if value <> nil then
    while (value^ <> #0) and (System.Length(found) < 255) do
    begin
      found := found + value^;
      Inc(value);
    end;
  EnvironmentValue := found;
end;

{ No colour when the user asks for none or nothing says there is colour;
  the VGA's own colours when the terminal says it takes 24-bit colour. }
function TerminalColorDepth: TColorDepth;
var
  terminal, colorTerm: string;
begin
  terminal := EnvironmentValue('TERM');
  colorTerm := EnvironmentValue('COLORTERM');
  if (EnvironmentValue('NO_COLOR') <> '') or (terminal = '') or (terminal = 'dumb') then
    TerminalColorDepth := MonochromeColors
  else if (colorTerm = 'truecolor') or (colorTerm = '24bit') then
    TerminalColorDepth := DirectColors
  else
    TerminalColorDepth := IndexedColors;
end;

{ Whether a locale name such as en_US.UTF-8, C.utf8 or de_DE.UTF-8@euro
  names the UTF-8 charset: the part between the dot and the @, or the
  whole name when it has no dot, in any case. }
function NamesUtf8(const locale: string): boolean;
var
  charset: string;
  index: integer;
begin
  charset := locale;
  index := Pos('.', charset);
  if index > 0 then
    Delete(charset, 1, index);
  index := Pos('@', charset);
  if index > 0 then
    charset := Copy(charset, 1, index - 1);
  for index := 1 to System.Length(charset) do
    charset[index] := UpCase(charset[index]);
  NamesUtf8 := (charset = 'UTF-8') or (charset = 'UTF8');
end;

{ The first of LC_ALL, LC_CTYPE and LANG that is set and not empty
  decides; none of them means a terminal that shows ASCII only. }
function LocaleIsUtf8: boolean;
var
  locale: string;
begin
  locale := EnvironmentValue('LC_ALL');
  if locale = '' then
    locale := EnvironmentValue('LC_CTYPE');
  if locale = '' then
    locale := EnvironmentValue('LANG');
  LocaleIsUtf8 := NamesUtf8(locale);
end;

procedure CutGlyphsOutOfTheChart;
var
  row, start, finish, code: integer;
begin
  code := 0;
  for row := 0 to 15 do
  begin
    start := 1;
    while start <= System.Length(GlyphChart[row]) do
    begin
      finish := start + 1;
      while (finish <= System.Length(GlyphChart[row])) and
        ((Ord(GlyphChart[row][finish]) and $C0) = $80) do
        Inc(finish);
      Glyphs[code] := Copy(GlyphChart[row], start, finish - start);
      Inc(code);
      start := finish;
    end;
  end;
end;

{ What a cell holding the byte sends: never a control byte, which the
  terminal would act on, nor a lone byte of 80h-FFh, which it would take
  as part of a character of its own; always one character of one cell. }
function CellGlyph(character: char): string;
begin
  if Utf8Terminal then
    CellGlyph := Glyphs[Ord(character)]
  else
    CellGlyph := StandInChart[Ord(character) shr 4][(Ord(character) and 15) + 1];
end;

function CursorPosition(row, column: integer): string;
begin
  CursorPosition := Escape + '[' + Decimal(row) + ';' + Decimal(column) + 'H';
end;

{ Every cell of the copy a blank in attribute, or in the terminal's default
  colours for ClearedCell. }
procedure BlankTheCopy(attribute: word);
var
  row, column: integer;
begin
  for row := 1 to ScreenRows do
    for column := 1 to ScreenColumns do
    begin
      ScreenCharacters[row, column] := ' ';
      ScreenAttributes[row, column] := attribute;
      ScreenForegrounds[row, column] := NoDirectColour;
      ScreenBackgrounds[row, column] := NoDirectColour;
    end;
end;

{ Draws the copy on a screen just cleared to the default colours, as much
  of it as the terminal shows now; the cells clrscr left blank already are.
  Sent a row at a time, and only from a handler that no other signal of
  ours can interrupt. }
procedure AppendTheCopy(var sequence: TSequence);
var
  rows, columns, row, column: integer;
  drawn: word;
  drawnForeground, drawnBackground: longint;
  positioned: boolean;
begin
  SizeNow(rows, columns);
  if rows > ScreenRows then
    rows := ScreenRows;
  if columns > ScreenColumns then
    columns := ScreenColumns;
  Append(sequence, Escape + '[0m' + Escape + '[2J');
  drawn := ClearedCell;
  drawnForeground := NoDirectColour;
  drawnBackground := NoDirectColour;
  for row := 1 to rows do
  begin
    positioned := false;
    for column := 1 to columns do
      if ScreenAttributes[row, column] = ClearedCell then
        positioned := false
      else
      begin
        if not positioned then
          Append(sequence, CursorPosition(row, column));
        positioned := true;
        if (ScreenAttributes[row, column] <> drawn) or
          (ScreenForegrounds[row, column] <> drawnForeground) or
          (ScreenBackgrounds[row, column] <> drawnBackground) then
        begin
          drawn := ScreenAttributes[row, column];
          drawnForeground := ScreenForegrounds[row, column];
          drawnBackground := ScreenBackgrounds[row, column];
          Append(sequence, CellSgr(drawn, drawnForeground, drawnBackground));
        end;
        Append(sequence, CellGlyph(ScreenCharacters[row, column]));
      end;
    WriteOut(sequence);
    sequence.Length := 0;
  end;
  Append(sequence, Escape + '[0m');
end;

{ The window changed size: the screen is drawn again from the copy. The
  program's own cursor and colours, which the terminal saves with ESC 7,
  come back at the end. }
procedure DrawAgain(signal: longint; info: PSigInfo; context: PSigContext); cdecl;
var
  sequence: TSequence;
  savedErrno: longint;
begin
  savedErrno := fpGetErrno;
  sequence.Length := 0;
  Append(sequence, Escape + '7');
  AppendTheCopy(sequence);
  Append(sequence, Escape + '8');
  WriteOut(sequence);
  fpSetErrno(savedErrno);
end;

{ Back from being stopped: the shell has had the terminal, so its cursor is
  hidden again if the program had it hidden, and the screen drawn as it
  was, with the program's cursor and colours saved when it stopped. }
procedure ComeBack;
var
  sequence: TSequence;
begin
  sequence.Length := 0;
  if CursorHidden then
    Append(sequence, Escape + '[?25l');
  AppendTheCopy(sequence);
  Append(sequence, Escape + '8');
  WriteOut(sequence);
end;

procedure Continued(signal: longint; info: PSigInfo; context: PSigContext); cdecl;
var
  savedErrno: longint;
begin
  if not Stopping then
  begin
    savedErrno := fpGetErrno;
    ComeBack;
    fpSetErrno(savedErrno);
  end;
end;

procedure Catch(signal: longint; handler: SigActionHandler); forward;
procedure StopForTheShell(signal: longint; info: PSigInfo; context: PSigContext); cdecl; forward;

{ The signal's own action, as if it were not caught: its default action
  back and the signal let in, so the kill acts at once, from the handler. }
procedure RaiseAsUncaught(signal: longint);
var
  action: SigActionRec;
  signals: TSigSet;
begin
  FillChar(action, SizeOf(action), 0);
  action.sa_handler := SigActionHandler(SIG_DFL);
  fpSigAction(signal, @action, nil);
  fpSigEmptySet(signals);
  fpSigAddSet(signals, signal);
  fpSigProcMask(SIG_UNBLOCK, @signals, nil);
  fpKill(fpGetPid, signal);
end;

{ Ctrl-Z: the shell gets the terminal with the cursor shown, the default
  colours and the cursor on the last row, below the drawing; then the
  program stops, as the signal stops it, and draws its screen again after
  fg. Runs with the unit's signals blocked, the stop signal pending among
  them or already taken by the handler.

  A continue may come at any moment, and making a stop signal throws a
  pending continue away, while a continue takes a pending stop away. So a
  stop signal still pending is simply let through: a continue that came
  after it has taken it away already. One that the handler took is made
  again only if no continue is pending, right after the look. }
procedure StopAndComeBack(stopPending: boolean);
var
  sequence: TSequence;
  stopSignals, pending: TSigSet;
  action: SigActionRec;
  rows, columns: integer;
begin
  SizeNow(rows, columns);
  sequence.Length := 0;
  Append(sequence, Escape + '7' + Escape + '[0m' + Escape + '[?25h');
  Append(sequence, CursorPosition(rows, 1));
  WriteOut(sequence);

  fpSigEmptySet(stopSignals);
  fpSigAddSet(stopSignals, SIGTSTP);
  fpSigAddSet(stopSignals, SIGCONT);
  FillChar(action, SizeOf(action), 0);
  action.sa_handler := SigActionHandler(SIG_DFL);
  Stopping := true;
  fpSigAction(SIGTSTP, @action, nil);
  if not stopPending then
  begin
    fpSigEmptySet(pending);
    fpSigPending(pending);
    if fpSigIsMember(pending, SIGCONT) = 0 then
      fpKill(fpGetPid, SIGTSTP);
  end;
  { Stops here until fg, unless a continue came; goes on at once when no
    shell can stop the program (it has no job control). }
  fpSigProcMask(SIG_UNBLOCK, @stopSignals, nil);
  fpSigProcMask(SIG_BLOCK, @stopSignals, nil);
  Catch(SIGTSTP, StopForTheShell);
  Stopping := false;
  { A continue still pending draws the screen once it is let in. }
  fpSigEmptySet(pending);
  fpSigPending(pending);
  if fpSigIsMember(pending, SIGCONT) = 0 then
    ComeBack;
end;

{ Ctrl-Z anywhere but where readln waits, the stop signal taken by this
  handler: a continue that comes between the look and the stop made again
  is still thrown away, a moment that readln's own wait does not have. }
procedure StopForTheShell(signal: longint; info: PSigInfo; context: PSigContext); cdecl;
var
  savedErrno: longint;
begin
  savedErrno := fpGetErrno;
  StopAndComeBack(false);
  fpSetErrno(savedErrno);
end;

{ The terminal as the program's normal end leaves it. }
procedure LeaveTheTerminal;
var
  sequence: TSequence;
begin
  sequence.Length := 0;
  Append(sequence, Cancel + Escape + '[0m' + Escape + '[?25h' + Escape + '[H' + Escape + '[2J');
  WriteOut(sequence);
end;

var
  ExitBefore: CodePointer;

{ Every end that goes through the program's exit, a run-time error of the
  unit's or of the program's own and a halt among them: one that the
  program did not make itself leaves the terminal as a normal end does,
  before the run-time error's lines, which then stand on a clear screen;
  and no end leaves the cursor hidden. The ends by a signal or a hang-up
  leave the terminal themselves. }
procedure LeaveAtTheExit;
var
  sequence: TSequence;
begin
  ExitProc := ExitBefore;
  {$I-}
  Flush(Output);
  {$I+}
  InOutRes := 0;
  fpSigProcMask(SIG_BLOCK, @HandledSignals, nil);
  if (ErrorAddr <> nil) or (ExitCode <> 0) then
    LeaveTheTerminal
  else if CursorHidden then
  begin
    sequence.Length := 0;
    Append(sequence, Escape + '[0m' + Escape + '[?25h');
    WriteOut(sequence);
  end;
end;

{ Runs in the signal's handler, like the unit's other handlers: it builds
  its bytes in short strings and records on its own stack, which take no
  memory from the heap and no lock, reads the unit's tables, and makes
  system calls. The terminal as the program's normal end leaves it, then
  the signal's own end, with the default action and the signal no longer
  blocked. }
procedure EndBySignal(signal: longint; info: PSigInfo; context: PSigContext); cdecl;
begin
  LeaveTheTerminal;
  RaiseAsUncaught(signal);
end;

{ Ends the program as a hang-up ends it: the terminal as at its other ends,
  then by SIGHUP, or, when SIGHUP is ignored (nohup), with the status a
  shell shows for it. }
procedure EndAsHangUp;
var
  current: SigActionRec;
begin
  fpSigProcMask(SIG_BLOCK, @HandledSignals, nil);
  LeaveTheTerminal;
  if fpSigAction(SIGHUP, nil, @current) = 0 then
    if @current.sa_handler <> Pointer(SIG_IGN) then
      RaiseAsUncaught(SIGHUP);
  fpExit(128 + SIGHUP);
end;

type
  TTextFunction = procedure(var t: TextRec);

{ Waits until the input has a line or its end, with the stop signal
  blocked: a Ctrl-Z meanwhile stays pending, where a continue that follows
  can take it away, and the stop lets that pending signal through. }
procedure WaitForInput(handle: longint);
var
  previous, stopSignal: TSigSet;
  files: array[0..1] of pollfd;
  ready: longint;
begin
  if StopSignalFile < 0 then
    exit;
  fpSigEmptySet(stopSignal);
  fpSigAddSet(stopSignal, SIGTSTP);
  fpSigProcMask(SIG_BLOCK, @stopSignal, @previous);
  repeat
    files[0].fd := handle;
    files[0].events := POLLIN;
    files[0].revents := 0;
    files[1].fd := StopSignalFile;
    files[1].events := POLLIN;
    files[1].revents := 0;
    ready := fpPoll(@files[0], 2, -1);
    if (ready > 0) and ((files[1].revents and POLLIN) <> 0) then
    begin
      fpSigProcMask(SIG_BLOCK, @HandledSignals, nil);
      StopAndComeBack(true);
      fpSigProcMask(SIG_SETMASK, @previous, nil);
      fpSigProcMask(SIG_BLOCK, @stopSignal, nil);
    end;
  until ((ready > 0) and (files[0].revents <> 0)) or ((ready < 0) and (fpGetErrno <> ESysEINTR));
  fpSigProcMask(SIG_SETMASK, @previous, nil);
end;

{ Input's read. A terminal that has hung up reads as the end of input for
  ever, and readln would let the program run through its remaining screens
  to a write that fails; so the end of input, or a read that fails, from a
  terminal that is gone or no longer the program's ends it as a hang-up.
  Ctrl-D on a terminal that is still there ends one readln, as always. }
procedure ReadInput(var t: TextRec);
begin
  WaitForInput(t.Handle);
  TTextFunction(ReadInputAsBefore)(t);
  if t.BufEnd = 0 then
    if (InOutRes <> 0) or (IsATTY(t.Handle) = 0) then
      EndAsHangUp;
end;

{ The file that signalfd makes for the stop signal, when the stop signal
  is the unit's to handle and the system has the call. }
procedure OpenStopSignalFile;
{$ifdef STOP_SIGNAL_FILE}
const
  SignalFdCall = 289;  { signalfd4 on x86-64 }
  CloseOnExec = $80000;
  NonBlocking = $800;
  KernelSignalSetSize = 8;
var
  current: SigActionRec;
  stopSignal: TSigSet;
{$endif}
begin
  StopSignalFile := -1;
{$ifdef STOP_SIGNAL_FILE}
  if fpSigAction(SIGTSTP, nil, @current) <> 0 then
    exit;
  if @current.sa_handler <> @StopForTheShell then
    exit;
  fpSigEmptySet(stopSignal);
  fpSigAddSet(stopSignal, SIGTSTP);
  StopSignalFile := Do_SysCall(SignalFdCall, TSysParam(-1), TSysParam(@stopSignal),
    KernelSignalSetSize, CloseOnExec or NonBlocking);
  if StopSignalFile < 0 then
    StopSignalFile := -1;
{$endif}
end;

{ Whether standard input can be read at all: not when it is closed, open
  for writing only (nohup leaves it so for a terminal) or a folder. }
function InputReadable: boolean;
var
  flags: longint;
  status: Stat;
begin
  flags := fpFcntl(0, F_GETFL);
  InputReadable := (flags >= 0) and ((flags and 3) <> O_WRONLY) and (fpFStat(0, status) = 0) and
    not fpS_ISDIR(status.st_mode);
end;

{ The program's own name as it was started, without its folder. }
function ProgramName: string;
var
  name: string;
begin
  name := ParamStr(0);
  while Pos('/', name) > 0 do
    Delete(name, 1, Pos('/', name));
  ProgramName := name;
end;

{ Without a standard input to read Enter from, the keys come from the
  terminal, as velk's own dialogue takes them; with neither there is no
  Enter to wait for, and the program says so and ends before it draws,
  the terminal untouched, so that the line stays to be read. }
procedure FindTheKeys;
const
  CloseOnExec = $80000;
var
  terminal: longint;
  message: string;
begin
  if InputReadable then
    exit;
  terminal := fpOpen('/dev/tty', O_RDONLY or CloseOnExec);
  if terminal >= 0 then
  begin
    TextRec(Input).Handle := terminal;
    exit;
  end;
  message := ProgramName + ': cannot wait for Enter: standard input cannot be read and there ' +
    'is no terminal' + #10;
  fpWrite(2, @message[1], System.Length(message));
  Halt(1);
end;

{ Only a terminal hangs up or sends Ctrl-Z: input from a file or a pipe
  reads as before. }
procedure WatchInput;
begin
  FindTheKeys;
  if (TextRec(Input).Mode = fmInput) and (IsATTY(TextRec(Input).Handle) = 1) then
  begin
    OpenStopSignalFile;
    ReadInputAsBefore := TextRec(Input).InOutFunc;
    TextRec(Input).InOutFunc := @ReadInput;
  end;
end;

{ Each handler runs with every signal of ours blocked, so none enters
  another halfway; a read that a resize or a stop interrupts goes on, so
  readln still waits for Enter. }
procedure Catch(signal: longint; handler: SigActionHandler);
var
  action: SigActionRec;
begin
  FillChar(action, SizeOf(action), 0);
  action.sa_handler := handler;
  action.sa_mask := HandledSignals;
  action.sa_flags := SA_SIGINFO or SA_RESTART;
  fpSigAction(signal, @action, nil);
end;

{ A signal the program was started with ignored (nohup, a background job,
  a shell without job control) stays ignored. }
procedure CatchUnlessIgnored(signal: longint; handler: SigActionHandler);
var
  previous: SigActionRec;
begin
  if fpSigAction(signal, nil, @previous) = 0 then
    if @previous.sa_handler <> Pointer(SIG_IGN) then
      Catch(signal, handler);
end;

procedure CatchSignals;
var
  index: integer;
begin
  fpSigEmptySet(DrawingSignals);
  fpSigAddSet(DrawingSignals, SIGWINCH);
  fpSigAddSet(DrawingSignals, SIGTSTP);
  fpSigAddSet(DrawingSignals, SIGCONT);
  HandledSignals := DrawingSignals;
  for index := Low(EndingSignals) to High(EndingSignals) do
    fpSigAddSet(HandledSignals, EndingSignals[index]);
  for index := Low(EndingSignals) to High(EndingSignals) do
    CatchUnlessIgnored(EndingSignals[index], EndBySignal);
  CatchUnlessIgnored(SIGWINCH, DrawAgain);
  CatchUnlessIgnored(SIGTSTP, StopForTheShell);
  CatchUnlessIgnored(SIGCONT, Continued);
end;

procedure hiddencursor;
var
  previous: TSigSet;
begin
  BeginOperation(previous);
  CursorHidden := true;
  SendText(Escape + '[?25l');
  EndOperation(previous);
end;

procedure normalcursor;
var
  previous: TSigSet;
begin
  BeginOperation(previous);
  CursorHidden := false;
  SendText(Escape + '[?25h');
  EndOperation(previous);
end;

procedure clrscr;
var
  previous: TSigSet;
begin
  BeginOperation(previous);
  BlankTheCopy(ClearedCell);
  SendText(Escape + '[0m' + Escape + '[H' + Escape + '[2J');
  EndOperation(previous);
end;

procedure normvideo;
var
  previous: TSigSet;
begin
  BeginOperation(previous);
  SendText(Escape + '[0m');
  EndOperation(previous);
end;

{ The copy takes the blanks, and the terminal is drawn from it as after a
  resize, so that the cells it shows are blank in the attribute however it
  clears. }
procedure blankscreen(attribute: byte);
var
  sequence: TSequence;
  previous: TSigSet;
begin
  BeginOperation(previous);
  BlankTheCopy(attribute);
  Flush(Output);
  sequence.Length := 0;
  AppendTheCopy(sequence);
  Append(sequence, Escape + '[H');
  WriteOut(sequence);
  EndOperation(previous);
end;

procedure brightbackground;
begin
  BlinkIsBright := true;
end;

procedure setpalette(color, red, green, blue: byte);
begin
  color := color and $0F;
  Colors[color, 0] := red;
  Colors[color, 1] := green;
  Colors[color, 2] := blue;
end;

{ Text past column 80 goes on at column 1 of the next row, as on a PC
  screen, and stops at the last cell. The copy takes every cell; the
  terminal only those it shows, every row positioned by hand, and a cell
  after one it does not show too: terminals wrap each in their own way, and
  the last cell must never make the screen scroll. Every cell takes the
  attribute and the colours of its own, or NoDirectColour. }
procedure WriteCells(const text: string; row, column, attribute: byte;
  foreground, background: longint);
var
  sequence: TSequence;
  previous: TSigSet;
  rows, columns, index: integer;
  positioned, drawn: boolean;
begin
  if (System.Length(text) = 0) or (row < 1) or (row > ScreenRows) or (column < 1) or
    (column > ScreenColumns) then
    exit;
  BeginOperation(previous);
  SizeNow(rows, columns);
  sequence.Length := 0;
  Append(sequence, Escape + '7');
  positioned := false;
  drawn := false;
  index := 1;
  while (index <= System.Length(text)) and ((column <= ScreenColumns) or (row < ScreenRows)) do
  begin
    if column > ScreenColumns then
    begin
      Inc(row);
      column := 1;
      positioned := false;
    end;
    ScreenCharacters[row, column] := text[index];
    ScreenAttributes[row, column] := attribute;
    ScreenForegrounds[row, column] := foreground;
    ScreenBackgrounds[row, column] := background;
    if (row > rows) or (column > columns) then
      positioned := false
    else
    begin
      if not positioned then
      begin
        Append(sequence, CursorPosition(row, column));
        if not drawn then
          Append(sequence, CellSgr(attribute, foreground, background));
        positioned := true;
      end;
      Append(sequence, CellGlyph(text[index]));
      drawn := true;
    end;
    Inc(column);
    Inc(index);
  end;
  if drawn then
  begin
    Append(sequence, Escape + '[0m');
    Append(sequence, Escape + '8');
    Send(sequence);
  end;
  EndOperation(previous);
end;

procedure fastwrite(text: string; row, column, attribute: byte);
begin
  WriteCells(text, row, column, attribute, NoDirectColour, NoDirectColour);
end;

{ A hexadecimal digit's value, or -1 for any other character. }
function HexDigit(character: char): integer;
begin
  case character of
    '0'..'9': HexDigit := Ord(character) - Ord('0');
    'A'..'F': HexDigit := Ord(character) - Ord('A') + 10;
    'a'..'f': HexDigit := Ord(character) - Ord('a') + 10;
  else
    HexDigit := -1;
  end;
end;

{ The attribute that a colour row gives the cell in column, or -1 where
  nothing is drawn. }
function CellColour(const colours: string; column: integer): integer;
var
  high, low: integer;
begin
  CellColour := -1;
  if 2 * column > System.Length(colours) then
    exit;
  high := HexDigit(colours[2 * column - 1]);
  low := HexDigit(colours[2 * column]);
  if (high >= 0) and (low >= 0) then
    CellColour := 16 * high + low;
end;

{ The colour of its own, $RRGGBB, that a row's cellcolours give the cell in
  column (1 to 80), or NoDirectColour. }
function CellDirectColour(const colours: cellcolours; column: integer): longint;
var
  part, first, index, digit: integer;
  color: longint;
begin
  CellDirectColour := NoDirectColour;
  part := (column - 1) div CellsPerColourPart + 1;
  first := 6 * ((column - 1) mod CellsPerColourPart) + 1;
  if (part > 2) or (first + 5 > System.Length(colours[part])) then
    exit;
  color := 0;
  for index := first to first + 5 do
  begin
    digit := HexDigit(colours[part][index]);
    if digit < 0 then
      exit;
    color := color * 16 + digit;
  end;
  CellDirectColour := color;
end;

{ Text from row, column on in attribute and the colours of its own, as
  much of it as falls on the screen; the position may be anywhere, on the
  screen or off it. }
procedure PlacedWrite(const text: string; row, column: longint; attribute: byte;
  foreground, background: longint);
var
  first, count: longint;
begin
  if (row < 1) or (row > ScreenRows) or (column > ScreenColumns) then
    exit;
  if column + System.Length(text) <= 1 then
    exit;
  first := 1;
  if column < 1 then
  begin
    first := 2 - column;
    column := 1;
  end;
  count := System.Length(text) - first + 1;
  if count > ScreenColumns - column + 1 then
    count := ScreenColumns - column + 1;
  WriteCells(System.Copy(text, first, count), row, column, attribute, foreground, background);
end;

type
  PDirectColourScreen = ^directcolourscreen;

{ Each run of cells of one attribute, and of the same colours of their own
  where the screen has them (colours not nil), with one PlacedWrite, the
  screen's top left cell at top, left. Drawn at 1, 1 nothing falls past an
  edge, as a row holds at most 80 cells. }
procedure DrawColourRows(const screen: colourscreen; colours: PDirectColourScreen;
  top, left: longint);
var
  row, column, first, colour: integer;
  foreground, background: longint;

  function SameLook(column: integer): boolean;
  begin
    if CellColour(screen[row].colours, column) <> colour then
      SameLook := false
    else if colours = nil then
      SameLook := true
    else
      SameLook := (CellDirectColour(colours^[row].foregrounds, column) = foreground) and
        (CellDirectColour(colours^[row].backgrounds, column) = background);
  end;

begin
  foreground := NoDirectColour;
  background := NoDirectColour;
  for row := 1 to ScreenRows do
  begin
    column := 1;
    while column <= System.Length(screen[row].text) do
    begin
      colour := CellColour(screen[row].colours, column);
      if colours <> nil then
      begin
        foreground := CellDirectColour(colours^[row].foregrounds, column);
        background := CellDirectColour(colours^[row].backgrounds, column);
      end;
      first := column;
      Inc(column);
      if colour >= 0 then
      begin
        while (column <= System.Length(screen[row].text)) and SameLook(column) do
          Inc(column);
        PlacedWrite(System.Copy(screen[row].text, first, column - first), top + row - 1,
          left + first - 1, colour, foreground, background);
      end;
    end;
  end;
end;

procedure drawcolourscreen(const screen: colourscreen);
begin
  DrawColourRows(screen, nil, 1, 1);
end;

procedure drawdirectcolourscreen(const screen: colourscreen; const colours: directcolourscreen);
begin
  DrawColourRows(screen, @colours, 1, 1);
end;

procedure drawcolourscreenat(const screen: colourscreen; row, column: longint);
begin
  DrawColourRows(screen, nil, row, column);
end;

procedure drawdirectcolourscreenat(const screen: colourscreen; const colours: directcolourscreen;
  row, column: longint);
begin
  DrawColourRows(screen, @colours, row, column);
end;

procedure writefield(const place: fieldplace; row, column: longint; const text: string);
var
  filled: string;
begin
  filled := System.Copy(text, 1, place.width);
  while System.Length(filled) < place.width do
    filled := filled + ' ';
  PlacedWrite(filled, row + place.row - 1, column + place.column - 1, place.attribute,
    NoDirectColour, NoDirectColour);
end;

begin
  Depth := TerminalColorDepth;
  Utf8Terminal := LocaleIsUtf8;
  CutGlyphsOutOfTheChart;
  BlankTheCopy(ClearedCell);
  CursorHidden := false;
  Stopping := false;
  StopSignalFile := -1;
  BlinkIsBright := false;
  Move(VgaColors, Colors, SizeOf(Colors));
  CatchSignals;
  { Before the exit's handler: an end for want of keys comes before anything
    is drawn, so it leaves the terminal, and its own line there, as they
    are. }
  WatchInput;
  ExitBefore := ExitProc;
  ExitProc := @LeaveAtTheExit;
end.
