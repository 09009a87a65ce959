/*
 * Turns the text of a small expression language into flat tables that can be run many times
 * without parsing again. Each parenthesised part and each rand argument becomes a node of its own,
 * compiled while its parent is still being scanned. Within a node the order is fixed: Substitute
 * finds the nested parts, Flatten cuts the rest into words, Schedule orders the operators, and
 * Store appends the gathered lists to the shared program. Errors in the text become steps, words
 * or reductions that fail when evaluation reaches them.
 */
#include "flow/code_compile.h"

#include <algorithm>
#include <optional>

#include "core/numeric.h"

namespace vex {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A word of the substituted text: an optional hole at its start and the text
// after it.
struct cFlatWord {
  static constexpr std::uint32_t kNoText = 0xFFFFFFFFu;
  std::int32_t hole = -1;
  std::uint32_t begin = kNoText, end = kNoText;
};

class cCodeCompiler {
 public:
  explicit cCodeCompiler(cCodeProgram& p) : p(p) {}

  std::int32_t Node(std::uint32_t begin, std::uint32_t end, int depth) {
    // The index is taken before any child is compiled, which makes the whole text node 0, where
    // evaluation starts. Store later writes by index, since children can grow the vector and move
    // its elements.
    const auto index = static_cast<std::int32_t>(p.nodes.size());
    p.nodes.emplace_back();
    cNodeParts parts;
    if (depth > kMaxCodeDepth) {
      parts.steps.push_back({cCodeStep::kFail, CodeError::kTooDeep, 0, 0});
    } else if (Substitute(begin, end, depth, parts)) {
      Flatten(parts);
      Schedule(parts);
    }
    Store(index, parts);
    return index;
  }

 private:
  // Slots of a frame are numbered in three runs: one per step, then one per word, then one per
  // reduction result. valueSlot is such a number, or -1 when there is no value to read.
  struct cNodeParts {
    std::vector<cCodeStep> steps;
    std::vector<cCodePiece> pieces;
    std::vector<cCodeWord> words;
    std::vector<cCodeReduction> reductions;
    std::int32_t results = 0;
    std::int32_t valueSlot = -1;
    // The largest stack needed by one child, not the sum, because children run one after another
    // from the same base.
    std::int32_t childStack = 0;
  };

  char At(std::uint32_t i) const { return p.text[i]; }

  // The ")" matching the "(" at `open`, by counting nested parentheses.
  std::optional<std::uint32_t> Match(std::uint32_t open, std::uint32_t end) const {
    int nesting = 0;
    for (std::uint32_t i = open; i < end; ++i) {
      if (At(i) == '(') ++nesting;
      if (At(i) == ')' && --nesting == 0) return i;
    }
    return std::nullopt;
  }

  std::int32_t Child(std::uint32_t begin, std::uint32_t end, int depth, cNodeParts& parts) {
    const std::int32_t child = Node(begin, end, depth + 1);
    parts.childStack =
        std::max(parts.childStack, p.nodes[static_cast<std::size_t>(child)].stackSize);
    return child;
  }

  // The scan that substitutes parenthesised parts and calls; false when it
  // stops at an error.
  bool Substitute(std::uint32_t begin, std::uint32_t end, int depth, cNodeParts& parts) {
    std::uint32_t w = begin, pieceStart = begin;
    // A value was put at w: the word now starts with a number and names no function.
    bool holeAtWordStart = false;
    for (std::uint32_t c = begin; c < end;) {
      if (At(c) == ' ') {
        w = ++c;
        holeAtWordStart = false;
        continue;
      }
      if (At(c) != '(') {
        ++c;
        continue;
      }
      const std::optional<std::uint32_t> close = Match(c, end);
      if (!close) {
        // Steps found before the unmatched parenthesis stay in the list, so their assignments and
        // random draws still happen before the error is raised.
        parts.steps.push_back({cCodeStep::kFail, CodeError::kMissingParen, 0, 0});
        return false;
      }
      // In "(1 + 2) * 3" the parenthesis opens a word and is a group; in "rand(1,6)" the word up
      // to it must be exactly rand. Any other parenthesis, as in "abc(1)", is stepped over whole
      // and stays plain text.
      const bool group = c == w && !holeAtWordStart;
      const bool call = !group && !holeAtWordStart && p.text.compare(w, c - w, "rand") == 0;
      if (!group && !call) {
        c = *close + 1;
        continue;
      }
      cCodeStep step;
      if (group) {
        step = {cCodeStep::kGroup, CodeError::kNone, Child(c + 1, *close, depth, parts), 0};
      } else {
        // Nested rand calls append their own entries to argNodes while these arguments compile, so
        // the indices are collected here and added in one unbroken run afterwards.
        std::vector<std::int32_t> args;
        int nesting = 0;
        std::uint32_t argStart = c + 1;
        for (std::uint32_t i = c + 1; i <= *close; ++i) {
          if (At(i) == '(') ++nesting;
          if (At(i) == ')') --nesting;
          // Commas inside nested parentheses do not split. The closing parenthesis ends the last
          // argument, so "rand()" yields one empty argument and a count of 1, not 0.
          if ((At(i) == ',' && nesting == 0) || i == *close) {
            args.push_back(Child(argStart, i, depth, parts));
            argStart = i + 1;
          }
        }
        step = {cCodeStep::kRand, CodeError::kNone, static_cast<std::int32_t>(p.argNodes.size()),
                static_cast<std::int32_t>(args.size())};
        p.argNodes.insert(p.argNodes.end(), args.begin(), args.end());
      }
      // The text piece stops at w, which leaves out the word rand itself. The hole's number is the
      // index of the step about to be added.
      parts.pieces.push_back({-1, {pieceStart, w - pieceStart}});
      parts.pieces.push_back({static_cast<std::int32_t>(parts.steps.size()), {}});
      parts.steps.push_back(step);
      pieceStart = c = *close + 1;
      holeAtWordStart = true;
    }
    parts.pieces.push_back({-1, {pieceStart, end - pieceStart}});
    return true;
  }

  // Splits the substituted text into words. A hole always starts a word: it
  // stands at the start of the text or after a space.
  void Flatten(cNodeParts& parts) {
    cFlatWord word;
    bool open = false;
    auto close = [&] {
      if (open) Compile(word, parts);
      open = false;
    };
    for (const cCodePiece& piece : parts.pieces) {
      if (piece.hole >= 0) {
        close();
        word = {piece.hole};
        open = true;
        continue;
      }
      // Text directly after a hole joins its word: "(1)5" gives hole 0 with the text "5". Begin
      // and end are set equal first, so a hole followed by a space or by nothing has empty text.
      if (open && word.begin == cFlatWord::kNoText) word.begin = word.end = piece.text.begin;
      for (std::uint32_t i = piece.text.begin; i < piece.text.begin + piece.text.length; ++i) {
        if (At(i) == ' ') {
          close();
          continue;
        }
        if (!open) word = {-1, i, i};
        open = true;
        word.end = i + 1;
      }
    }
    close();
  }

  void Compile(const cFlatWord& flat, cNodeParts& parts) {
    const std::string_view text =
        std::string_view(p.text).substr(flat.begin, flat.end - flat.begin);
    cCodeWord w;
    if (flat.hole >= 0) {
      w.number = flat.hole;
      const std::size_t dot = text.find('.');
      if (dot != std::string_view::npos) {
        w.kind = cCodeWord::kHoleBadObject;
        w.text = {flat.begin, static_cast<std::uint32_t>(dot)};
      } else {
        std::uint32_t digits = 0;
        while (digits < text.size() && IsDigit(text[digits]))
          ++digits;
        w.kind = cCodeWord::kHoleNumber;
        w.text = {flat.begin, digits};
      }
      parts.words.push_back(w);
      return;
    }
    std::size_t nameStart = 0;
    // Each prefix replaces the one before it, so "tg.my.hp" ends up with the object of my. The
    // first unknown prefix decides the whole word.
    for (std::size_t dot = text.find('.'); dot != std::string_view::npos;
         dot = text.find('.', nameStart)) {
      const std::string_view prefix = text.substr(nameStart, dot - nameStart);
      const std::optional<CodeObject> object = FindCodeObject(prefix);
      if (!object) {
        w.kind = cCodeWord::kBadObject;
        w.text = {static_cast<std::uint32_t>(flat.begin + nameStart),
                  static_cast<std::uint32_t>(prefix.size())};
        parts.words.push_back(w);
        return;
      }
      w.object = *object;
      nameStart = dot + 1;
    }
    const std::string_view name = text.substr(nameStart);
    // Tested in order: operator, any name starting with a capital C or S, status, system value,
    // and a number for whatever is left. Status and system names are lower case, so the letter
    // test takes none of them.
    if (const std::optional<CodeOp> op = FindCodeOperator(name)) {
      w.kind = cCodeWord::kOperator;
      w.code = static_cast<std::int8_t>(*op);
    } else if (!name.empty() && (name[0] == 'C' || name[0] == 'S')) {
      w.kind = name[0] == 'C' ? cCodeWord::kCommon : cCodeWord::kStage;
      w.number = ParseDecimalPrefix(name.substr(1));
    } else if (const std::optional<CodeStatus> status = FindCodeStatus(name)) {
      w.kind = w.object == CodeObject::kSystem ? cCodeWord::kNoCharacter : cCodeWord::kStatus;
      w.code = static_cast<std::int8_t>(*status);
    } else if (const std::optional<CodeSystem> system = FindCodeSystem(name)) {
      w.kind = cCodeWord::kSystem;
      w.code = static_cast<std::int8_t>(*system);
    } else {
      w.kind = cCodeWord::kConstant;
      w.number = ParseDecimalPrefix(name);
    }
    parts.words.push_back(w);
  }

  // Words that fail whenever they are read. All words are read before the first reduction, so a
  // node holding one needs no schedule.
  static bool EndsTokens(const cCodeWord& w) {
    return w.kind == cCodeWord::kBadObject || w.kind == cCodeWord::kHoleBadObject ||
           w.kind == cCodeWord::kNoCharacter;
  }

  // The reductions, leftmost first within each level, worked out on the
  // operator pattern, which the text fixes.
  void Schedule(cNodeParts& parts) {
    if (std::any_of(parts.words.begin(), parts.words.end(), EndsTokens)) return;
    const auto holes = static_cast<std::int32_t>(parts.steps.size());
    const auto wordCount = static_cast<std::int32_t>(parts.words.size());
    struct cItem {
      std::int32_t slot;
      int level;  // -1: an operand
      CodeOp op;
    };
    std::vector<cItem> list;
    for (std::int32_t i = 0; i < wordCount; ++i) {
      const cCodeWord& w = parts.words[static_cast<std::size_t>(i)];
      const auto op = static_cast<CodeOp>(w.code);
      list.push_back({holes + i, w.kind == cCodeWord::kOperator ? CodeOperatorLevel(op) : -1, op});
    }
    std::int32_t next = holes + wordCount;
    // For "2 + 3 * 4" the words take slots 0 to 4. Level 0 reduces slots 2 and 4 into 5, level 1
    // reduces slots 0 and 5 into 6, and 6 becomes the value slot.
    for (int level = 0; level < kCodeLevels; ++level) {
      for (;;) {
        const auto it = std::find_if(list.begin(), list.end(),
                                     [level](const cItem& item) { return item.level == level; });
        if (it == list.end()) break;
        const auto i = static_cast<std::size_t>(it - list.begin());
        // An operator lacking a neighbour on either side ends the schedule with a missing entry.
        // Reductions listed before it still run, so their assignments take effect.
        if (i == 0 || i + 1 >= list.size()) {
          parts.reductions.push_back({it->op, true, 0, 0, 0});
          parts.results = next - holes - wordCount;
          return;
        }
        parts.reductions.push_back({it->op, false, list[i - 1].slot, list[i + 1].slot, next});
        // Erasing two items removes the operator and its right operand; the short form leaves the
        // right operand in the list. "10 - 2 - 3" normally gives 8, then 8 - 3 = 5. In the short
        // form the list after the first step is 8, 2, -, 3, so the second step is 2 - 3 and the
        // value is -1.
        const auto erase = static_cast<std::ptrdiff_t>(p.shortReduce ? 1 : 2);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i),
                   list.begin() + static_cast<std::ptrdiff_t>(i) + erase);
        list[i - 1] = {next++, -1, CodeOp::kAssign};
      }
    }
    parts.results = next - holes - wordCount;
    // Without operators the last word is the value, so "1 2 3" gives 3. With no words valueSlot
    // stays -1, which evaluates to 0.
    if (!parts.reductions.empty())
      parts.valueSlot = parts.reductions.back().result;
    else if (wordCount > 0)
      parts.valueSlot = holes + wordCount - 1;
  }

  template <class T>
  static cCodeSpan Append(std::vector<T>& to, const std::vector<T>& from) {
    const cCodeSpan span{static_cast<std::int32_t>(to.size()),
                         static_cast<std::int32_t>(from.size())};
    to.insert(to.end(), from.begin(), from.end());
    return span;
  }

  void Store(std::int32_t index, const cNodeParts& parts) {
    cCodeNode node;
    node.steps = Append(p.steps, parts.steps);
    node.pieces = Append(p.pieces, parts.pieces);
    node.words = Append(p.words, parts.words);
    node.reductions = Append(p.reductions, parts.reductions);
    node.frameSize =
        static_cast<std::int32_t>(parts.steps.size() + parts.words.size()) + parts.results;
    node.stackSize = node.frameSize + parts.childStack;
    node.valueSlot = parts.valueSlot;
    p.nodes[static_cast<std::size_t>(index)] = node;
  }

  cCodeProgram& p;
};

}  // namespace

cCodeProgram CompileCode(std::string_view text, bool shortReduce) {
  cCodeProgram p;
  p.text = text.substr(0, text.find('\0'));
  p.shortReduce = shortReduce;
  if (p.text.size() > kMaxCodeLength) {
    // A text over the limit is not scanned at all: node 0 gets one failing step and the single
    // slot that belongs to it.
    p.nodes.emplace_back();
    p.nodes[0].steps = {0, 1};
    p.nodes[0].frameSize = p.nodes[0].stackSize = 1;
    p.steps.push_back({cCodeStep::kFail, CodeError::kTooLong, 0, 0});
    return p;
  }
  cCodeCompiler(p).Node(0, static_cast<std::uint32_t>(p.text.size()), 0);
  return p;
}

}  // namespace vex
