<?php
// The Vorstal Project's HTTP relay: stores game messages per server and client and hands them out.
//
// Host it on any PHP web server with PDO SQLite. Settings come from the environment or from
// Vorstal.config.php beside this script (a file that returns an array with the same keys in lower
// case: db, drop_after, redeliver_after, expire_after, lobby_expire_after, games_per_minute,
// max_db_mb, client_quota, address_quota, connect_message):
//   VORSTAL_RELAY_DB                 the main SQLite file (default: a folder in the system's temp
//                                    dir); the games live in files beside it, <file>.games0 to 7
//   VORSTAL_RELAY_DROP_AFTER         seconds without a poll before a player counts as dropped (30)
//   VORSTAL_RELAY_REDELIVER_AFTER    seconds before a handed-out message is first handed out again;
//                                    each further repeat waits twice as long (3)
//   VORSTAL_RELAY_EXPIRE_AFTER       seconds without any request before a game is forgotten (600)
//   VORSTAL_RELAY_LOBBY_EXPIRE_AFTER the same for a game that has not started (120)
//   VORSTAL_RELAY_GAMES_PER_MINUTE   new games one address may make in a minute (20; 429 beyond)
//   VORSTAL_RELAY_MAX_DB_MB          database size past which new games are refused (512; 507)
//   VORSTAL_RELAY_CLIENT_QUOTA       messages one client may hold in a game's server queue (20000)
//   VORSTAL_RELAY_ADDRESS_QUOTA      the same for all clients of one address together (40000)
// Test only, read from the environment and only when VORSTAL_RELAY_TEST is 1:
//   VORSTAL_RELAY_FAULTS             faults in percent of requests, e.g. "slow=5:0.2,error=7"
//                                    (slow, refuse, error, drop, garbage, dup)
//   VORSTAL_RELAY_CLOCK              a file holding the relay's time in seconds, in place of the
//                                    system clock, so tests step time exactly
//
// Replies are plain text without a trailing newline; anything the game would not send is refused
// with an HTTP error and changes nothing. Each ClientId of a game, and the game's server side,
// belongs to the remote address that first used it: requests in its name from any other address
// are refused (403), so nobody can send as another seat, read another's queue or poll for it. The
// host's own start message names no client (ffffffff): only the address that made the game may
// use that id.
//
// A client the host has not answered yet may hold only its connect message, and a game holds only
// a few such connects (429 beyond), so made-up ids cannot queue a flood in front of real moves;
// every client and every address has its own quota, so nobody fills a game for the others.

declare(strict_types=1);

const RELAY_MAX_INTS = 64;
const RELAY_MAX_FIELD = 1024;
// The id the host's own start message carries.
const RELAY_UNCONNECTED = 'ffffffff';
const RELAY_CONNECT = 0;
const RELAY_START = 4;
// The server's messages one client of a game may hold (507 beyond; the clients' own quotas are
// settings).
const RELAY_SERVER_QUOTA = 50000;
// Client ids one address may use in one game, and connects not yet answered by the host that one
// address, and all but the host's own address together, may hold in one game (429 beyond).
const RELAY_IDS_PER_ADDRESS = 8;
const RELAY_UNANSWERED_PER_ADDRESS = 2;
const RELAY_UNANSWERED_PER_GAME = 4;
// Repeats back off up to 2^RELAY_MAX_BACKOFF waits.
const RELAY_MAX_BACKOFF = 10;
// The layout of the database; a file of another layout is set up again.
const RELAY_SCHEMA = 5;
// Games live in this many database files beside the main one, each game in one of them, so that
// the writes of different games do not wait for each other. The main file holds what the relay
// counts over all games (new games per address, the test faults' request count).
const RELAY_SHARDS = 8;
// Old games are looked for at most this often (seconds).
const RELAY_EXPIRE_EVERY = 5;
// A poll marks its sender alive at most this often (seconds), so polls that find nothing read
// the database and never write it.
const RELAY_TOUCH_EVERY = 1.0;
// The window of the new-games limit (seconds).
const RELAY_GAMES_WINDOW = 60;
// Every operation with its method and its fields, in the order the game sends them.
const RELAY_OPERATIONS = [
    'GetNextMessageForServer' => ['GET', ['ServerId']],
    'GetNextMessageForClient' => ['GET', ['ServerId', 'ClientId']],
    'SendMessageToServer' => ['POST', ['ServerId', 'ClientId', 'Data']],
    'SendMessageToClient' => ['POST', ['ServerId', 'ClientId', 'Data']],
    'PostNewServerStatus' => ['POST', ['ServerId', 'Data']],
    'GetWebServersOnConnectMessage' => ['GET', []],
    'GetKeepAliveStatus' => ['GET', ['ServerId', 'ClientId']],
    'GetIsServerNameTaken' => ['GET', ['ServerId']],
    'GetServerStatus' => ['GET', ['ServerId']],
];

final class RelayRefusal extends Exception
{
}

// Thrown by a write in the read-only first pass: the request runs again under the write lock.
final class RelayNeedsWrite extends Exception
{
}

function relay_test_mode(): bool
{
    return getenv('VORSTAL_RELAY_TEST') === '1';
}

function relay_settings(): array
{
    $file = [];
    $path = __DIR__ . '/Vorstal.config.php';
    if (is_file($path)) {
        $loaded = include $path;
        if (is_array($loaded)) {
            $file = $loaded;
        }
    }
    $pick = function (string $key, $default) use ($file) {
        $env = getenv('VORSTAL_RELAY_' . strtoupper($key));
        if ($env !== false && $env !== '') {
            return $env;
        }
        return $file[$key] ?? $default;
    };
    $test = relay_test_mode();
    return [
        'db' => (string)$pick('db', sys_get_temp_dir() . '/vorstal-relay/relay.sqlite'),
        'drop_after' => (float)$pick('drop_after', 30),
        'redeliver_after' => (float)$pick('redeliver_after', 3),
        'expire_after' => (float)$pick('expire_after', 600),
        'lobby_expire_after' => (float)$pick('lobby_expire_after', 120),
        'games_per_minute' => (int)$pick('games_per_minute', 20),
        'max_db_mb' => (float)$pick('max_db_mb', 512),
        'client_quota' => (int)$pick('client_quota', 20000),
        'address_quota' => (int)$pick('address_quota', 40000),
        'connect_message' => (string)$pick('connect_message', 'Connected to the Vorstal relay.'),
        'faults' => $test ? (string)getenv('VORSTAL_RELAY_FAULTS') : '',
        'clock' => $test ? (string)getenv('VORSTAL_RELAY_CLOCK') : '',
    ];
}

// The relay's one reading of the time: the system clock, or in tests the time in the clock file.
function relay_now(array $settings): float
{
    if ($settings['clock'] === '') {
        return microtime(true);
    }
    $text = @file_get_contents($settings['clock']);
    if ($text === false || !is_numeric(trim($text))) {
        throw new RuntimeException('the test clock cannot be read');
    }
    return (float)trim($text);
}

function relay_reply(int $status, string $body): void
{
    http_response_code($status);
    header('Content-Type: text/plain; charset=utf-8');
    header('Cache-Control: no-store');
    echo $body;
}

// Each file is opened once a request.
function relay_open(string $path): PDO
{
    static $open = [];
    return $open[$path] ??= relay_open_file($path);
}

function relay_open_file(string $path): PDO
{
    $dir = dirname($path);
    if (!is_dir($dir) && !mkdir($dir, 0700, true) && !is_dir($dir)) {
        throw new RuntimeException('cannot create the database folder');
    }
    // Persistent: a worker opens the file and reads its layout once, not at every request.
    $db = new PDO('sqlite:' . $path, null, null, [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION, PDO::ATTR_PERSISTENT => true]);
    // Whatever a request that died half-way left open.
    relay_rollback($db);
    $db->exec('PRAGMA busy_timeout = 5000');
    // Under WAL a commit survives a crash of the process; only a power loss may undo the last ones.
    $db->exec('PRAGMA synchronous = NORMAL');
    if ((int)$db->query('PRAGMA user_version')->fetchColumn() === RELAY_SCHEMA) {
        return $db;
    }
    // One worker at a time sets a file up: they all come at once to a relay that just started.
    $queue = relay_writers_queue($path);
    // Readers never wait for the writer, nor the writer for them.
    $db->exec('PRAGMA journal_mode = WAL');
    $db->exec('BEGIN IMMEDIATE');
    if ((int)$db->query('PRAGMA user_version')->fetchColumn() === RELAY_SCHEMA) {
        $db->exec('COMMIT');
        $queue = null;
        return $db;
    }
    foreach (['games', 'peers', 'owners', 'messages', 'counters', 'creations'] as $table) {
        $db->exec("DROP TABLE IF EXISTS $table");
    }
    $db->exec('CREATE TABLE games (server_id TEXT PRIMARY KEY, status TEXT NOT NULL, last_seen REAL NOT NULL)');
    // answered: the server has sent the client a message; heard: the client has taken one. Only
    // the server and clients that have heard their host count for the keep-alive drop, so an id
    // that sends one message and goes quiet makes nobody drop. served_at: when the server last
    // took a new message of the client, so that clients take turns in the server's queue.
    $db->exec('CREATE TABLE peers (server_id TEXT NOT NULL, peer TEXT NOT NULL, last_seen REAL NOT NULL,'
        . ' answered INTEGER NOT NULL DEFAULT 0, heard INTEGER NOT NULL DEFAULT 0, served_at REAL NOT NULL DEFAULT 0,'
        . ' PRIMARY KEY (server_id, peer))');
    $db->exec('CREATE TABLE owners (server_id TEXT NOT NULL, peer TEXT NOT NULL, address TEXT NOT NULL,'
        . ' PRIMARY KEY (server_id, peer))');
    $db->exec('CREATE INDEX owners_address ON owners (server_id, address)');
    $db->exec('CREATE TABLE messages (id INTEGER PRIMARY KEY AUTOINCREMENT, server_id TEXT NOT NULL,'
        . ' direction TEXT NOT NULL, client_id TEXT NOT NULL, msg_number INTEGER NOT NULL, body TEXT NOT NULL,'
        . ' hands INTEGER NOT NULL DEFAULT 0, handed_at REAL,'
        . ' UNIQUE (server_id, direction, client_id, msg_number))');
    $db->exec('CREATE INDEX messages_queue ON messages (server_id, direction, client_id, hands)');
    // Repeats are looked for newest hand-out first: over the server's whole queue, or one client's.
    $db->exec('CREATE INDEX messages_handed ON messages (server_id, direction, handed_at)');
    $db->exec('CREATE INDEX messages_client_handed ON messages (server_id, direction, client_id, handed_at)');
    $db->exec('CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)');
    $db->exec('CREATE TABLE creations (address TEXT NOT NULL, at REAL NOT NULL)');
    $db->exec('CREATE INDEX creations_address ON creations (address, at)');
    $db->exec('PRAGMA user_version = ' . RELAY_SCHEMA);
    $db->exec('COMMIT');
    $queue = null;
    return $db;
}

// Ends the handle's transaction, if one is open (PDO does not see one begun by a statement).
function relay_rollback(PDO $db): void
{
    try {
        $db->exec('ROLLBACK');
    } catch (PDOException $none) {
    }
}

// The bytes the database's content takes, what its write-ahead log holds included; pages freed
// by expired games are reused and do not count.
function relay_db_bytes(PDO $db): int
{
    $pages = (int)$db->query('PRAGMA page_count')->fetchColumn() - (int)$db->query('PRAGMA freelist_count')->fetchColumn();
    return $pages * (int)$db->query('PRAGMA page_size')->fetchColumn();
}

// The same over the main file and every game file.
function relay_all_db_bytes(string $path): int
{
    $bytes = relay_db_bytes(relay_open($path));
    for ($shard = 0; $shard < RELAY_SHARDS; ++$shard) {
        // One no game has used yet takes nothing.
        if (is_file($path . '.games' . $shard)) {
            $bytes += relay_db_bytes(relay_open($path . '.games' . $shard));
        }
    }
    return $bytes;
}

// An id field: 1 to 8 lower-case hex digits, returned without leading zeros.
function relay_id(array $fields, string $name): string
{
    $value = $fields[$name] ?? '';
    if (!is_string($value) || preg_match('/\A[0-9a-f]{1,8}\z/', $value) !== 1) {
        throw new RelayRefusal("bad $name");
    }
    return relay_canonical_hex($value);
}

// Hex digits without leading zeros ("0" for zero), as the game writes them.
function relay_canonical_hex(string $digits): string
{
    $trimmed = ltrim($digits, '0');
    return $trimmed === '' ? '0' : $trimmed;
}

function relay_int32(string $text): bool
{
    $value = (int)$text;
    return (string)$value === ltrim($text, '+') && $value >= -2147483648 && $value <= 2147483647;
}

// A message text S:C:MsgNumber:MsgType:int:...: whose ids match the request's; returns its number
// and its kind.
function relay_message(string $data, string $serverId, string $clientId): array
{
    if (strlen($data) > RELAY_MAX_FIELD
        || preg_match('/\A([0-9a-f]{1,8}):([0-9a-f]{1,8}):(\d{1,10}):(\d{1,2}):((?:-?\d{1,10}:)*)\z/', $data, $m) !== 1) {
        throw new RelayRefusal('bad Data');
    }
    if (relay_canonical_hex($m[1]) !== $serverId || relay_canonical_hex($m[2]) !== $clientId) {
        throw new RelayRefusal('Data names other ids');
    }
    $ints = $m[5] === '' ? [] : explode(':', rtrim($m[5], ':'));
    if (!relay_int32($m[3]) || (int)$m[4] > 28 || count($ints) > RELAY_MAX_INTS) {
        throw new RelayRefusal('bad Data');
    }
    foreach ($ints as $int) {
        if (!relay_int32($int)) {
            throw new RelayRefusal('bad Data');
        }
    }
    return [(int)$m[3], (int)$m[4]];
}

// The request's fields, exactly those the operation takes and nothing else.
function relay_fields(string $method, array $query, array $post): array
{
    $fields = $method === 'POST' ? $post : $query;
    if ($method === 'POST' && $query !== []) {
        throw new RelayRefusal('a send carries its fields in the body');
    }
    $operation = $fields['Operation'] ?? null;
    if (!is_string($operation) || !isset(RELAY_OPERATIONS[$operation])) {
        throw new RelayRefusal('unknown Operation');
    }
    [$wanted, $names] = RELAY_OPERATIONS[$operation];
    if ($wanted !== $method) {
        throw new RelayRefusal("$operation must be a $wanted");
    }
    $given = array_keys($fields);
    sort($given);
    $expected = array_merge(['Operation'], $names);
    sort($expected);
    if ($given !== $expected) {
        throw new RelayRefusal('unexpected fields');
    }
    foreach ($fields as $value) {
        if (!is_string($value) || strlen($value) > RELAY_MAX_FIELD) {
            throw new RelayRefusal('bad field');
        }
    }
    return $fields;
}

final class Relay
{
    private PDO $db;
    private array $settings;
    private float $now;
    private string $address;
    private bool $writable = false;
    private array $statements = [];
    private bool $expireOwed = false;

    public function __construct(PDO $db, array $settings, string $address, float $now)
    {
        $this->db = $db;
        $this->settings = $settings;
        $this->now = $now;
        $this->address = $address;
    }

    public function setWritable(bool $writable): void
    {
        $this->writable = $writable;
    }

    public function expireOwed(): bool
    {
        return $this->expireOwed;
    }

    private function run(string $sql, array $args = []): PDOStatement
    {
        $statement = $this->statements[$sql] ??= $this->db->prepare($sql);
        $statement->execute($args);
        return $statement;
    }

    // One row, or false; the statement is reset at once, so no read stays open on the handle.
    private function row(string $sql, array $args = [])
    {
        $statement = $this->run($sql, $args);
        $row = $statement->fetch(PDO::FETCH_ASSOC);
        $statement->closeCursor();
        return $row;
    }

    private function value(string $sql, array $args = [])
    {
        $statement = $this->run($sql, $args);
        $value = $statement->fetchColumn();
        $statement->closeCursor();
        return $value;
    }

    private function write(string $sql, array $args = []): void
    {
        if (!$this->writable) {
            throw new RelayNeedsWrite();
        }
        $this->run($sql, $args);
    }

    private function owner(string $serverId, string $peer): ?string
    {
        $owner = $this->value('SELECT address FROM owners WHERE server_id = ? AND peer = ?', [$serverId, $peer]);
        return $owner === false ? null : (string)$owner;
    }

    // The server side belongs to the address whose poll made the game.
    private function claimServer(string $serverId): void
    {
        $owner = $this->owner($serverId, 'server');
        if ($owner === null) {
            $this->write('INSERT INTO owners (server_id, peer, address) VALUES (?, ?, ?)', [$serverId, 'server', $this->address]);
        } elseif ($owner !== $this->address) {
            throw new RelayRefusal('the id belongs to another address', 403);
        }
    }

    // A client id belongs to the address that first used it in this game; the host's unconnected
    // id to the address that made the game, so a stranger who uses it first locks nobody out.
    private function claimClient(string $serverId, string $clientId): void
    {
        if ($clientId === RELAY_UNCONNECTED) {
            if ($this->owner($serverId, 'server') !== $this->address) {
                throw new RelayRefusal('the id belongs to another address', 403);
            }
            return;
        }
        $peer = 'client:' . $clientId;
        $owner = $this->owner($serverId, $peer);
        if ($owner !== null) {
            if ($owner !== $this->address) {
                throw new RelayRefusal('the id belongs to another address', 403);
            }
            return;
        }
        $ids = $this->value("SELECT COUNT(*) FROM owners WHERE server_id = ? AND address = ? AND peer <> 'server'",
            [$serverId, $this->address]);
        if ((int)$ids >= RELAY_IDS_PER_ADDRESS) {
            throw new RelayRefusal('too many client ids from this address', 429);
        }
        $this->write('INSERT INTO owners (server_id, peer, address) VALUES (?, ?, ?)', [$serverId, $peer, $this->address]);
    }

    private function status(string $serverId): ?string
    {
        $value = $this->value('SELECT status FROM games WHERE server_id = ?', [$serverId]);
        return $value === false ? null : (string)$value;
    }

    private function requireGame(string $serverId): void
    {
        if ($this->status($serverId) === null) {
            throw new RelayRefusal('no such game', 404);
        }
    }

    // Marks the game and the peer alive, at most once a second.
    private function touch(string $serverId, string $peer): void
    {
        $row = $this->row('SELECT p.last_seen AS peer_seen, g.last_seen AS game_seen FROM games g'
            . ' LEFT JOIN peers p ON p.server_id = g.server_id AND p.peer = ? WHERE g.server_id = ?', [$peer, $serverId]);
        if ($row === false) {
            return;
        }
        if ((float)$row['game_seen'] <= $this->now - RELAY_TOUCH_EVERY) {
            $this->write('UPDATE games SET last_seen = ? WHERE server_id = ?', [$this->now, $serverId]);
        }
        if ($row['peer_seen'] === null || (float)$row['peer_seen'] <= $this->now - RELAY_TOUCH_EVERY) {
            $this->write('INSERT INTO peers (server_id, peer, last_seen) VALUES (?, ?, ?)'
                . ' ON CONFLICT (server_id, peer) DO UPDATE SET last_seen = excluded.last_seen',
                [$serverId, $peer, $this->now]);
        }
    }

    // Sets a flag of a peer (answered, heard) unless it is set already.
    private function mark(string $serverId, string $peer, string $flag): void
    {
        if ((int)$this->value("SELECT $flag FROM peers WHERE server_id = ? AND peer = ?", [$serverId, $peer]) === 1) {
            return;
        }
        $this->write("INSERT INTO peers (server_id, peer, last_seen, $flag) VALUES (?, ?, ?, 1)"
            . " ON CONFLICT (server_id, peer) DO UPDATE SET $flag = 1", [$serverId, $peer, $this->now]);
    }

    private function answered(string $serverId, string $clientId): bool
    {
        return (int)$this->value('SELECT answered FROM peers WHERE server_id = ? AND peer = ?',
            [$serverId, 'client:' . $clientId]) === 1;
    }

    // Forgets games nobody asked about for long; lobbies that never started sooner.
    public function expire(): void
    {
        $last = $this->value('SELECT value FROM counters WHERE name = ?', ['expired_at']);
        $every = min(RELAY_EXPIRE_EVERY, $this->settings['expire_after'] / 2, $this->settings['lobby_expire_after'] / 2);
        if ($last !== false && (int)$last > $this->now - $every) {
            return;
        }
        if (!$this->writable) {
            // The reading pass goes on to the request's own checks (a new game's size check
            // among them) before the write pass does this.
            $this->expireOwed = true;
            return;
        }
        $this->write('INSERT INTO counters (name, value) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET value = excluded.value',
            ['expired_at', (int)floor($this->now)]);
        $old = 'SELECT server_id FROM games WHERE last_seen < ? OR (status = ? AND last_seen < ?)';
        $args = [$this->now - $this->settings['expire_after'], 'lobby', $this->now - $this->settings['lobby_expire_after']];
        foreach (['messages', 'peers', 'owners', 'games'] as $table) {
            $this->write("DELETE FROM $table WHERE server_id IN ($old)", $args);
        }
    }

    // The host's server polls first: this is where a game comes to exist, unless its address made
    // too many games this minute or the database is full. Games that exist go on in any case.
    private function createGame(string $serverId): void
    {
        if ($this->status($serverId) !== null) {
            return;
        }
        // Counted in the main file, in a transaction of its own taken inside the game file's.
        // Nothing else is taken while the main file's writer lock is held, so no two requests
        // wait for each other.
        $path = $this->settings['db'];
        $main = relay_open($path);
        $paced = function () use ($main) {
            $made = $main->prepare('SELECT COUNT(*) FROM creations WHERE address = ? AND at > ?');
            $made->execute([$this->address, $this->now - RELAY_GAMES_WINDOW]);
            if ((int)$made->fetchColumn() >= $this->settings['games_per_minute']) {
                throw new RelayRefusal('too many new games from this address', 429);
            }
        };
        if (!$this->writable) {
            $paced();
            // Only here, where no lock is held: it opens every game file.
            if (relay_all_db_bytes($path) >= $this->settings['max_db_mb'] * 1048576) {
                throw new RelayRefusal('the relay is full: no new games for now', 507);
            }
            throw new RelayNeedsWrite();
        }
        relay_write_transaction($main, $path, function () use ($main, $paced) {
            $main->prepare('DELETE FROM creations WHERE at <= ?')->execute([$this->now - RELAY_GAMES_WINDOW]);
            $paced();
            $main->prepare('INSERT INTO creations (address, at) VALUES (?, ?)')->execute([$this->address, $this->now]);
        });
        $this->write('INSERT INTO games (server_id, status, last_seen) VALUES (?, ?, ?)', [$serverId, 'lobby', $this->now]);
        // Whatever an expired game of this id left behind.
        foreach (['messages', 'peers', 'owners'] as $table) {
            $this->write("DELETE FROM $table WHERE server_id = ?", [$serverId]);
        }
    }

    // The next message for a receiver: new ones first, then a repeat of one whose last hand-out is
    // long enough ago that its reply may have been lost. Nothing tells the relay that a reply
    // arrived, so a message is repeated, ever more rarely, while its game lives; a repeat is
    // harmless, the game drops numbers it has taken. Repeats go most recent first: a game waits
    // on the message it lost last, never on the long-delivered ones behind it. The server takes
    // new messages from its clients in turn, so one client's many messages never hold up another's.
    private function next(string $serverId, string $direction, ?string $clientId, bool $repeatLast): string
    {
        $where = 'm.server_id = ? AND m.direction = ?' . ($clientId === null ? '' : ' AND m.client_id = ?');
        $args = $clientId === null ? [$serverId, $direction] : [$serverId, $direction, $clientId];
        if ($repeatLast) {
            $row = $this->row("SELECT m.id, m.body FROM messages m WHERE $where AND m.hands > 0 ORDER BY m.handed_at DESC LIMIT 1", $args);
            return $row === false ? '' : (string)$row['body'];
        }
        if ($clientId === null) {
            // The oldest new message of each client (one index look-up each), the client the
            // server took from longest ago first.
            $head = "(SELECT MIN(id) FROM messages WHERE server_id = ? AND direction = ? AND client_id = %s AND hands = 0)";
            $row = $this->row('SELECT m.id, m.body, m.client_id FROM (SELECT ' . sprintf($head, 'substr(o.peer, 8)')
                . ' AS head, COALESCE(p.served_at, 0) AS served FROM owners o LEFT JOIN peers p'
                . " ON p.server_id = o.server_id AND p.peer = o.peer WHERE o.server_id = ? AND o.peer LIKE 'client:%'"
                . ' UNION ALL SELECT ' . sprintf($head, '?') . ', 0) h JOIN messages m ON m.id = h.head'
                . ' ORDER BY h.served, m.id LIMIT 1',
                [$serverId, $direction, $serverId, $serverId, $direction, RELAY_UNCONNECTED]);
        } else {
            $row = $this->row("SELECT m.id, m.body, m.client_id FROM messages m WHERE $where AND m.hands = 0"
                . ' ORDER BY m.id LIMIT 1', $args);
        }
        $fresh = $row !== false;
        if (!$fresh) {
            $repeatArgs = array_merge($args, [$this->now, $this->settings['redeliver_after']]);
            $index = $clientId === null ? 'messages_handed' : 'messages_client_handed';
            $row = $this->row("SELECT m.id, m.body, m.client_id FROM messages m INDEXED BY $index WHERE $where AND m.hands > 0"
                . ' AND m.handed_at <= ? - ? * (1 << MIN(m.hands - 1, ' . RELAY_MAX_BACKOFF . '))'
                . ' ORDER BY m.handed_at DESC, m.id DESC LIMIT 1', $repeatArgs);
        }
        if ($row === false) {
            return '';
        }
        $this->write('UPDATE messages SET hands = hands + 1, handed_at = ? WHERE id = ?', [$this->now, $row['id']]);
        if ($fresh && $direction === 's') {
            $this->write('UPDATE peers SET served_at = ? WHERE server_id = ? AND peer = ?',
                [$this->now, $serverId, 'client:' . $row['client_id']]);
        }
        return (string)$row['body'];
    }

    private function stored(string $serverId, string $direction, string $clientId, int $number): bool
    {
        return $this->value('SELECT 1 FROM messages WHERE server_id = ? AND direction = ? AND client_id = ? AND msg_number = ?',
            [$serverId, $direction, $clientId, $number]) !== false;
    }

    // Connects held in the game's server queue from clients the host has not answered yet, from
    // these addresses (or, with $others, from every address but these).
    private function unansweredConnects(string $serverId, array $addresses, bool $others): int
    {
        $in = implode(', ', array_fill(0, count($addresses), '?'));
        return (int)$this->value("SELECT COUNT(*) FROM messages m JOIN owners o"
            . " ON o.server_id = m.server_id AND o.peer = 'client:' || m.client_id"
            . ' LEFT JOIN peers p ON p.server_id = m.server_id AND p.peer = o.peer'
            . ' WHERE m.server_id = ? AND m.direction = ? AND COALESCE(p.answered, 0) = 0 AND o.address '
            . ($others ? 'NOT IN' : 'IN') . " ($in)", array_merge([$serverId, 's'], $addresses));
    }

    // A message for the server from one of its clients.
    private function sendToServer(string $serverId, string $clientId, int $number, int $type, string $data): void
    {
        $this->requireGame($serverId);
        $this->claimClient($serverId, $clientId);
        if ($this->stored($serverId, 's', $clientId, $number)) {
            return; // a resend
        }
        if ($clientId !== RELAY_UNCONNECTED) {
            if ($type === RELAY_START) {
                throw new RelayRefusal('only the host starts its game', 403);
            }
            if (!$this->answered($serverId, $clientId)) {
                if ($number !== 0 || $type !== RELAY_CONNECT) {
                    throw new RelayRefusal('the host has not answered this client yet', 429);
                }
                // The host's own machine is never held back by strangers' connects.
                $host = (string)$this->owner($serverId, 'server');
                if ($this->unansweredConnects($serverId, [$this->address], false) >= RELAY_UNANSWERED_PER_ADDRESS
                    || ($host !== $this->address
                        && $this->unansweredConnects($serverId, [$host], true) >= RELAY_UNANSWERED_PER_GAME)) {
                    throw new RelayRefusal('too many unanswered connects', 429);
                }
            }
        }
        $held = $this->value('SELECT COUNT(*) FROM messages WHERE server_id = ? AND direction = ? AND client_id = ?',
            [$serverId, 's', $clientId]);
        if ((int)$held >= $this->settings['client_quota']) {
            throw new RelayRefusal('this client holds too many messages', 507);
        }
        $fromAddress = $this->value("SELECT COUNT(*) FROM messages m JOIN owners o"
            . " ON o.server_id = m.server_id AND o.peer = 'client:' || m.client_id"
            . ' WHERE m.server_id = ? AND m.direction = ? AND o.address = ?', [$serverId, 's', $this->address]);
        if ((int)$fromAddress >= $this->settings['address_quota']) {
            throw new RelayRefusal('this address holds too many messages', 507);
        }
        $this->write('INSERT INTO messages (server_id, direction, client_id, msg_number, body) VALUES (?, ?, ?, ?, ?)',
            [$serverId, 's', $clientId, $number, $data]);
        if ($clientId !== RELAY_UNCONNECTED) {
            $this->touch($serverId, 'client:' . $clientId);
        }
    }

    // A message from the server to one client: from now on the host has answered that client.
    private function sendToClient(string $serverId, string $clientId, int $number, string $data): void
    {
        $this->requireGame($serverId);
        $this->claimServer($serverId);
        if (!$this->stored($serverId, 'c', $clientId, $number)) {
            $held = $this->value('SELECT COUNT(*) FROM messages WHERE server_id = ? AND direction = ? AND client_id = ?',
                [$serverId, 'c', $clientId]);
            if ((int)$held >= RELAY_SERVER_QUOTA) {
                throw new RelayRefusal('the client has too many messages waiting', 507);
            }
            $this->write('INSERT INTO messages (server_id, direction, client_id, msg_number, body) VALUES (?, ?, ?, ?, ?)',
                [$serverId, 'c', $clientId, $number, $data]);
        }
        $this->mark($serverId, 'client:' . $clientId, 'answered');
        $this->touch($serverId, 'server');
    }

    public function handle(array $fields, bool $repeatLast): string
    {
        switch ($fields['Operation']) {
            case 'GetNextMessageForServer':
                $serverId = relay_id($fields, 'ServerId');
                $this->createGame($serverId);
                $this->claimServer($serverId);
                $this->touch($serverId, 'server');
                $body = $this->next($serverId, 's', null, $repeatLast);
                return $body === '' ? '' : 'NextMessageForServer:' . $body;
            case 'GetNextMessageForClient':
                $serverId = relay_id($fields, 'ServerId');
                $clientId = relay_id($fields, 'ClientId');
                if ($this->status($serverId) === null) {
                    return '';
                }
                $this->claimClient($serverId, $clientId);
                $this->touch($serverId, 'client:' . $clientId);
                $body = $this->next($serverId, 'c', $clientId, $repeatLast);
                if ($body === '') {
                    return '';
                }
                $this->mark($serverId, 'client:' . $clientId, 'heard');
                return 'NextMessageForClient:' . $body;
            case 'SendMessageToServer':
            case 'SendMessageToClient':
                $serverId = relay_id($fields, 'ServerId');
                $clientId = relay_id($fields, 'ClientId');
                [$number, $type] = relay_message($fields['Data'], $serverId, $clientId);
                if ($fields['Operation'] === 'SendMessageToServer') {
                    $this->sendToServer($serverId, $clientId, $number, $type, $fields['Data']);
                } else {
                    $this->sendToClient($serverId, $clientId, $number, $fields['Data']);
                }
                return '';
            case 'PostNewServerStatus':
                $serverId = relay_id($fields, 'ServerId');
                if ($fields['Data'] !== 'game_started' && $fields['Data'] !== 'lobby') {
                    throw new RelayRefusal('bad Data');
                }
                $this->requireGame($serverId);
                $this->claimServer($serverId);
                if ($this->status($serverId) !== $fields['Data']) {
                    $this->write('UPDATE games SET status = ? WHERE server_id = ?', [$fields['Data'], $serverId]);
                }
                $this->touch($serverId, 'server');
                return '';
            case 'GetWebServersOnConnectMessage':
                return 'WebServersOnConnectMessage:' . $this->settings['connect_message'];
            case 'GetKeepAliveStatus':
                $serverId = relay_id($fields, 'ServerId');
                $clientId = relay_id($fields, 'ClientId');
                if ($this->status($serverId) === null) {
                    return 'KeepAliveStatus:PlayerHasDropped';
                }
                $this->claimClient($serverId, $clientId);
                $this->touch($serverId, 'client:' . $clientId);
                $silent = $this->value("SELECT COUNT(*) FROM peers WHERE server_id = ? AND last_seen < ? AND (peer = 'server' OR heard = 1)",
                    [$serverId, $this->now - $this->settings['drop_after']]);
                return (int)$silent > 0 ? 'KeepAliveStatus:PlayerHasDropped' : 'KeepAliveStatus:Ok';
            case 'GetIsServerNameTaken':
                $taken = $this->status(relay_id($fields, 'ServerId')) !== null;
                return 'IsServerNameTaken=' . ($taken ? 'true' : 'false');
            case 'GetServerStatus':
                return 'ServerStatus=' . ($this->status(relay_id($fields, 'ServerId')) ?? 'noserver');
        }
        throw new RelayRefusal('unknown Operation');
    }
}

// The database file of a game's messages, and of every other thing about it.
function relay_shard_path(string $path, string $serverId): string
{
    return $path . '.games' . (crc32($serverId) % RELAY_SHARDS);
}

// Runs $work in a write transaction of $db, after the writers before it.
function relay_write_transaction(PDO $db, string $path, callable $work)
{
    $queue = relay_writers_queue($path);
    $db->exec('BEGIN IMMEDIATE');
    try {
        $result = $work();
        $db->exec('COMMIT');
        return $result;
    } catch (Throwable $error) {
        $db->exec('ROLLBACK');
        throw $error;
    } finally {
        $queue = null;
    }
}

// Test-only faults, "name=P" or "name=P:S": each request is struck with P percent odds, drawn
// from a hash of the request count, so a run is repeatable and no poll step is always hit.
function relay_faults(array $settings): array
{
    $struck = [];
    if ($settings['faults'] === '') {
        return $struck;
    }
    $main = relay_open($settings['db']);
    $count = relay_write_transaction($main, $settings['db'], function () use ($main) {
        $main->exec("INSERT INTO counters (name, value) VALUES ('requests', 1) ON CONFLICT (name) DO UPDATE SET value = value + 1");
        return (int)$main->query("SELECT value FROM counters WHERE name = 'requests'")->fetchColumn();
    });
    foreach (explode(',', $settings['faults']) as $item) {
        $parts = explode('=', trim($item), 2);
        if (count($parts) !== 2) {
            continue;
        }
        $args = explode(':', $parts[1]);
        if (crc32($parts[0] . ':' . $count) % 1000 < (int)round((float)$args[0] * 10)) {
            $struck[$parts[0]] = isset($args[1]) ? (float)$args[1] : 0.0;
        }
    }
    return $struck;
}

// Writers wait in the kernel for a lock beside the database and so take SQLite's write lock one
// after the other, the next at once when the last lets go: SQLite's own wait polls in sleeps of up
// to 100 ms, which under many writers leaves the lock idle while they sleep. The lock goes with
// the handle, at the end of the request at the latest; until then nobody else writes anyway.
function relay_writers_queue(string $path)
{
    $queue = fopen($path . '.lock', 'c');
    if ($queue === false || !flock($queue, LOCK_EX)) {
        throw new RuntimeException('cannot take the writers\' lock');
    }
    return $queue;
}

function relay_main(): void
{
    header_remove('X-Powered-By');
    $method = $_SERVER['REQUEST_METHOD'] ?? 'GET';
    if ($method === 'GET' && $_GET === []) {
        relay_reply(200, 'VorstalRelay');
        return;
    }
    if ($method !== 'GET' && $method !== 'POST') {
        relay_reply(405, 'method not allowed');
        return;
    }
    $settings = relay_settings();
    try {
        $fields = relay_fields($method, $_GET, $_POST);
        $faults = relay_faults($settings);
        if (isset($faults['refuse'])) {
            // Fails before doing anything (the fault counter still moves on).
            relay_reply(500, 'injected failure');
            return;
        }
        $path = relay_shard_path($settings['db'], relay_canonical_hex((string)($fields['ServerId'] ?? '0')));
        $db = relay_open($path);
        $relay = new Relay($db, $settings, (string)($_SERVER['REMOTE_ADDR'] ?? ''), relay_now($settings));
        // First as a reader, which never waits for a writer; a request that must write runs again
        // from the start under the write lock.
        for ($writing = false; ; $writing = true) {
            if ($writing) {
                $queue = relay_writers_queue($path);
            }
            $db->exec($writing ? 'BEGIN IMMEDIATE' : 'BEGIN');
            $relay->setWritable($writing);
            try {
                $relay->expire();
                $body = $relay->handle($fields, isset($faults['dup']));
                if ($relay->expireOwed() && !$writing) {
                    throw new RelayNeedsWrite();
                }
                $db->exec('COMMIT');
                $queue = null;
                break;
            } catch (RelayNeedsWrite $again) {
                $db->exec('ROLLBACK');
                if ($writing) {
                    throw new RuntimeException('a write outside the write pass');
                }
            }
        }
    } catch (RelayRefusal $refusal) {
        if (isset($db)) {
            relay_rollback($db);
        }
        $queue = null;
        relay_reply($refusal->getCode() ?: 400, $refusal->getMessage());
        return;
    } catch (Throwable $error) {
        if (isset($db)) {
            relay_rollback($db);
        }
        $queue = null;
        error_log('Vorstal relay: ' . $error->getMessage());
        relay_reply(500, 'relay error');
        return;
    }
    if (isset($faults['slow'])) {
        usleep((int)($faults['slow'] * 1e6));
    }
    if (isset($faults['error'])) {
        // The work is done but the answer says it failed: the game must send or ask again.
        relay_reply(500, 'injected failure');
    } elseif (isset($faults['drop']) && $body !== '') {
        // The connection ends in the middle of the reply.
        http_response_code(200);
        header('Content-Type: text/plain; charset=utf-8');
        header('Content-Length: ' . (strlen($body) + 32));
        echo substr($body, 0, intdiv(strlen($body), 2));
        flush();
    } elseif (isset($faults['garbage'])) {
        relay_reply(200, "NextMessageForClient:zz:\x01\xff:*:-:" . str_repeat('9', 40) . ':');
    } else {
        relay_reply(200, $body);
    }
}

relay_main();
