# Writes engine_whole_game.script: a whole game of the unshuffled deck (Esc before
# the new game), using Esc before a move to put a card below any card, played until
# the win and the automatic finish. It follows the table's rules closely enough to
# know where every click lands:
#   python3 tests/replays/engine_whole_game_plan.py > tests/replays/engine_whole_game.script
import sys

board = [0]*130
for i in range(1, 105):
    board[105-i] = i if i <= 52 else i-52
deck = board[:]
stock = [0] + [deck[40+i] for i in range(1, 65)]
for s in range(41, 129): board[s] = 0
dealt = [0]*65
dealt[1] = stock[1]; board[129] = stock[1]
nxt = 2; top = 1
script = []

def suit(c): return (c-1)//13
def height(col):
    r = 1
    while r < 12 and board[10*(r-1)+col] and board[10*r+col]: r += 1
    return r
def last(col): return 10*(height(col)-1)+col
def count(col):
    return sum(1 for r in range(12) if board[10*r+col])
def slot_xy(s):
    if s <= 120:
        r = (s-1)//10+1; c = (s-1)%10+1
        return 48*c-36, 32*r-24
    cells = {121:(1,64),122:(7,64),123:(13,64),124:(19,64),125:(1,72),126:(7,72),127:(13,72),128:(19,72),129:(24,64)}
    row, col = cells[s]
    return 8*col+4, 16*(row-1)+8
def click(s, note=''):
    x, y = slot_xy(s)
    script.append(f'click {x} {y}' + (f'  # {note}' if note else ''))
def fits(m, f):
    if f == 0: return m % 13 == 1
    if f % 13 == 0 and m % 13 == 1: return suit(m) == suit(f)  # onto a complete pile
    if suit(m) != suit(f): return False
    if m % 13 == 0: return f % 13 == 12
    return m % 13 == f % 13 + 1
def win():
    if dealt[top] != 0 or nxt <= 64: return False
    for c in range(1, 11):
        r = 1
        while True:
            s = 10*(r-1)+c
            if s >= 111 or board[s] == 0 or board[s+10] == 0: break
            u, l = board[s], board[s+10]
            if l+1 != u or u % 13 == 1: return False
            r += 1
    return True
def foundation_for(m):
    # the first foundation the card may go on; Aces prefer an empty one
    for f in range(121, 129):
        if m % 13 == 1 and board[f] != 0: continue
        if fits(m, board[f]): return f
    for f in range(121, 129):
        if fits(m, board[f]): return f
    return None
won = False
def take_dealt():
    global top
    dealt[top] = 0; top -= 1
    board[129] = dealt[top] if top > 0 else 0
def to_foundation(src, f):
    global won
    m = board[src]
    click(src); click(f)
    board[f] = m; board[src] = 0
    if src == 129: take_dealt()
    won = win()
def to_column(src, col):
    global won
    m = board[src]
    dst = col if board[col] == 0 else last(col) + 10
    assert dst <= 120
    click(src)
    a = board[dst-10] if dst > 10 else 0
    legal = board[col] == 0 or (a - 1 == m and m % 13 != 0)
    if not legal: script.append('key 27')
    click(col if board[col] == 0 else last(col))
    board[dst] = m; board[src] = 0
    if src == 129: take_dealt()
    won = win()
def deal():
    global nxt, top
    script.append('click 608 410  # deal')
    c = stock[nxt]; nxt += 1; top += 1; dealt[top] = c; board[129] = c
def tops():
    t = [last(c) for c in range(1, 11) if board[last(c)]]
    if board[129]: t.append(129)
    return t
def play_all():
    moved = True
    while moved and not won:
        moved = False
        for s in tops():
            f = foundation_for(board[s])
            if f is not None:
                to_foundation(s, f); moved = True; break
            if won: return

script += ['# A whole game of the unshuffled deck (Esc before the new game), played to the',
           '# automatic finish. Esc before a move lets a card go below any card.',
           'key 32', 'key 27', 'click 276 264', 'idle']
def play_dealt():
    while not won and board[129] and foundation_for(board[129]) is not None:
        to_foundation(129, foundation_for(board[129]))
def find(code):
    for s_ in range(1, 121):
        if board[s_] == code: return s_
    return None
def dig(s_, avoid):
    """Moves the cards below slot s_ aside, onto columns not in avoid."""
    col = (s_-1) % 10 + 1
    while not won and last(col) != s_:
        src = last(col)
        cands = [c for c in range(1, 11) if c != col and c not in avoid and count(c) < 11]
        dst = min(cands, key=lambda c: (count(c) == 0, count(c)))
        to_column(src, dst)

# The stock: dealt card by card, the dealt pile played up as it allows.
while nxt <= 64 and not won:
    play_dealt()
    deal()
play_dealt()
# The three Aces still on the tableau go to the ordered area.
for ace in (14, 27, 40):
    if won: break
    s_ = find(ace)
    dig(s_, set())
    if not won: to_foundation(s_, foundation_for(ace))
# Then one run per suit, from the King down to the 2, each in a column of its own;
# the win comes when every column is such a run, and the finish plays the rest.
runs = set()
for base in (13, 26, 39):
    if won: break
    target = None
    for c in range(1, 11):
        if c not in runs and count(c) == 0: target = c; break
    if target is None:
        target = min((c for c in range(1, 11) if c not in runs), key=count)
        dig(target, runs | {target})
        if not won: to_column(target, min((c for c in range(1, 11) if c not in runs and c != target), key=count))
    runs.add(target)
    for rank in range(13, 1, -1):
        if won: break
        code = base + rank
        s_ = find(code)
        if s_ is None: continue
        dig(s_, runs)
        if not won and board[s_] and not (count(target) and last(target) == s_):
            to_column(s_, target)
# The celebration, until a key once its hold is over; then the options menu.
script += ['wait 30', 'key 32', 'idle']
moves = sum(1 for l in script if l.startswith('click'))
print('\n'.join(script))
print(f'{moves} clicks, won={won}, tableau left={sum(1 for s in range(1,121) if board[s])}', file=sys.stderr)
