<?php
// The Vorstal Project's HTTP relay: stores game messages per server and client and hands them out.
//
// Host it on any PHP web server with PDO SQLite. Settings come from the environment or from
// Vorstal.config.php beside this script (a file that returns an array with the same keys in lower
// case: db, drop_after, redeliver_after, expire_after, connect_message):
//   VORSTAL_RELAY_DB              the SQLite file (default: a folder in the system's temp dir)
//   VORSTAL_RELAY_DROP_AFTER      seconds without a poll before a player counts as dropped (30)
//   VORSTAL_RELAY_REDELIVER_AFTER seconds before a handed-out message is first handed out again;
//                                 each further repeat waits twice as long (3)
//   VORSTAL_RELAY_EXPIRE_AFTER    seconds without any request before a game is forgotten (600)
//   VORSTAL_RELAY_FAULTS          test only: faults in percent of requests, e.g. "slow=5:0.2,error=7"
//                                 (slow, refuse, error, drop, garbage, dup)
//
// Replies are plain text without a trailing newline; anything the game would not send is refused
// with an HTTP error and changes nothing. Each ClientId of a game, and the game's server side,
// belongs to the remote address that first used it: requests in its name from any other address
// are refused (403), so nobody can send as another seat, read another's queue or poll for it.

declare(strict_types=1);

const RELAY_MAX_INTS = 64;
const RELAY_MAX_FIELD = 1024;
// A game holds at most this many messages; repeats back off up to 2^RELAY_MAX_BACKOFF waits.
const RELAY_MAX_MESSAGES = 50000;
const RELAY_MAX_BACKOFF = 10;
// The layout of the database; a file of another layout is set up again.
const RELAY_SCHEMA = 2;
// Old games are looked for at most this often (seconds).
const RELAY_EXPIRE_EVERY = 5;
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
    return [
        'db' => (string)$pick('db', sys_get_temp_dir() . '/vorstal-relay/relay.sqlite'),
        'drop_after' => (float)$pick('drop_after', 30),
        'redeliver_after' => (float)$pick('redeliver_after', 3),
        'expire_after' => (float)$pick('expire_after', 600),
        'connect_message' => (string)$pick('connect_message', 'Connected to the Vorstal relay.'),
        'faults' => (string)$pick('faults', ''),
    ];
}

function relay_reply(int $status, string $body): void
{
    http_response_code($status);
    header('Content-Type: text/plain; charset=utf-8');
    header('Cache-Control: no-store');
    echo $body;
}

function relay_open(string $path): PDO
{
    $dir = dirname($path);
    if (!is_dir($dir) && !mkdir($dir, 0700, true) && !is_dir($dir)) {
        throw new RuntimeException('cannot create the database folder');
    }
    $db = new PDO('sqlite:' . $path, null, null, [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);
    $db->exec('PRAGMA busy_timeout = 5000');
    $db->exec('PRAGMA synchronous = NORMAL');
    if ((int)$db->query('PRAGMA user_version')->fetchColumn() === RELAY_SCHEMA) {
        return $db;
    }
    $db->exec('PRAGMA journal_mode = WAL');
    foreach (['games', 'peers', 'owners', 'messages', 'counters'] as $table) {
        $db->exec("DROP TABLE IF EXISTS $table");
    }
    $db->exec('CREATE TABLE IF NOT EXISTS games (server_id TEXT PRIMARY KEY, status TEXT NOT NULL, last_seen REAL NOT NULL)');
    // A peer counts for the keep-alive drop only once it has sent a message (sent = 1): a poll
    // alone, perhaps with a made-up id, never makes everyone drop.
    $db->exec('CREATE TABLE IF NOT EXISTS peers (server_id TEXT NOT NULL, peer TEXT NOT NULL, last_seen REAL NOT NULL,'
        . ' sent INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (server_id, peer))');
    $db->exec('CREATE TABLE IF NOT EXISTS owners (server_id TEXT NOT NULL, peer TEXT NOT NULL, address TEXT NOT NULL,'
        . ' PRIMARY KEY (server_id, peer))');
    $db->exec('CREATE TABLE IF NOT EXISTS messages (id INTEGER PRIMARY KEY AUTOINCREMENT, server_id TEXT NOT NULL,'
        . ' direction TEXT NOT NULL, client_id TEXT NOT NULL, msg_number INTEGER NOT NULL, body TEXT NOT NULL,'
        . ' hands INTEGER NOT NULL DEFAULT 0, handed_at REAL,'
        . ' UNIQUE (server_id, direction, client_id, msg_number))');
    $db->exec('CREATE INDEX IF NOT EXISTS messages_queue ON messages (server_id, direction, client_id, hands)');
    $db->exec('CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)');
    $db->exec('PRAGMA user_version = ' . RELAY_SCHEMA);
    return $db;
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

// A message text S:C:MsgNumber:MsgType:int:...: whose ids match the request's; returns its number.
function relay_message(string $data, string $serverId, string $clientId): int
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
    return (int)$m[3];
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

    public function __construct(PDO $db, array $settings, string $address)
    {
        $this->db = $db;
        $this->settings = $settings;
        $this->now = microtime(true);
        $this->address = $address;
    }

    // The peer ("server" or "client:<id>") belongs to the address that first used it in this game.
    private function claim(string $serverId, string $peer): void
    {
        $this->run('INSERT OR IGNORE INTO owners (server_id, peer, address) VALUES (?, ?, ?)',
            [$serverId, $peer, $this->address]);
        $owner = $this->run('SELECT address FROM owners WHERE server_id = ? AND peer = ?', [$serverId, $peer])->fetchColumn();
        if ($owner !== $this->address) {
            throw new RelayRefusal('the id belongs to another address', 403);
        }
    }

    private function run(string $sql, array $args = []): PDOStatement
    {
        $statement = $this->db->prepare($sql);
        $statement->execute($args);
        return $statement;
    }

    private function status(string $serverId): ?string
    {
        $value = $this->run('SELECT status FROM games WHERE server_id = ?', [$serverId])->fetchColumn();
        return $value === false ? null : (string)$value;
    }

    private function requireGame(string $serverId): void
    {
        if ($this->status($serverId) === null) {
            throw new RelayRefusal('no such game', 404);
        }
    }

    private function touch(string $serverId, string $peer, bool $sent = false): void
    {
        $this->run('UPDATE games SET last_seen = ? WHERE server_id = ?', [$this->now, $serverId]);
        $this->run('INSERT INTO peers (server_id, peer, last_seen, sent) VALUES (?, ?, ?, ?)'
            . ' ON CONFLICT (server_id, peer) DO UPDATE SET last_seen = excluded.last_seen, sent = MAX(sent, excluded.sent)',
            [$serverId, $peer, $this->now, $sent ? 1 : 0]);
    }

    public function expire(): void
    {
        $last = $this->run('SELECT value FROM counters WHERE name = ?', ['expired_at'])->fetchColumn();
        if ($last !== false && (int)$last > $this->now - min(RELAY_EXPIRE_EVERY, $this->settings['expire_after'] / 2)) {
            return;
        }
        $this->run('INSERT INTO counters (name, value) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET value = excluded.value',
            ['expired_at', (int)floor($this->now)]);
        $before = $this->now - $this->settings['expire_after'];
        $this->run('DELETE FROM messages WHERE server_id IN (SELECT server_id FROM games WHERE last_seen < ?)', [$before]);
        $this->run('DELETE FROM peers WHERE server_id IN (SELECT server_id FROM games WHERE last_seen < ?)', [$before]);
        $this->run('DELETE FROM owners WHERE server_id IN (SELECT server_id FROM games WHERE last_seen < ?)', [$before]);
        $this->run('DELETE FROM games WHERE last_seen < ?', [$before]);
    }

    // The next message for a receiver: new ones first, then a repeat of one whose last hand-out is
    // long enough ago that its reply may have been lost. Nothing tells the relay that a reply
    // arrived, so a message is repeated, ever more rarely, while its game lives; a repeat is
    // harmless, the game drops numbers it has taken. Repeats go most recent first: a game waits
    // on the message it lost last, never on the long-delivered ones behind it.
    private function next(string $serverId, string $direction, ?string $clientId, bool $repeatLast): string
    {
        $where = 'server_id = ? AND direction = ?' . ($clientId === null ? '' : ' AND client_id = ?');
        $args = $clientId === null ? [$serverId, $direction] : [$serverId, $direction, $clientId];
        if ($repeatLast) {
            $row = $this->run("SELECT id, body FROM messages WHERE $where AND hands > 0 ORDER BY handed_at DESC LIMIT 1", $args)
                ->fetch(PDO::FETCH_ASSOC);
            return $row === false ? '' : (string)$row['body'];
        }
        $args[] = $this->now;
        $args[] = $this->settings['redeliver_after'];
        $row = $this->run("SELECT id, body FROM messages WHERE $where"
            . ' AND (hands = 0 OR handed_at <= ? - ? * (1 << MIN(hands - 1, ' . RELAY_MAX_BACKOFF . ')))'
            . ' ORDER BY hands > 0, handed_at DESC, id LIMIT 1', $args)->fetch(PDO::FETCH_ASSOC);
        if ($row === false) {
            return '';
        }
        $this->run('UPDATE messages SET hands = hands + 1, handed_at = ? WHERE id = ?', [$this->now, $row['id']]);
        return (string)$row['body'];
    }

    private function store(string $serverId, string $direction, string $clientId, int $number, string $data): void
    {
        $held = $this->run('SELECT COUNT(*) FROM messages WHERE server_id = ?', [$serverId])->fetchColumn();
        if ((int)$held >= RELAY_MAX_MESSAGES) {
            throw new RelayRefusal('the game holds too many messages', 507);
        }
        $this->run('INSERT OR IGNORE INTO messages (server_id, direction, client_id, msg_number, body) VALUES (?, ?, ?, ?, ?)',
            [$serverId, $direction, $clientId, $number, $data]);
    }

    public function handle(array $fields, bool $repeatLast): string
    {
        switch ($fields['Operation']) {
            case 'GetNextMessageForServer':
                $serverId = relay_id($fields, 'ServerId');
                // The host's server polls first: this is where a game comes to exist.
                $this->run('INSERT OR IGNORE INTO games (server_id, status, last_seen) VALUES (?, ?, ?)',
                    [$serverId, 'lobby', $this->now]);
                $this->claim($serverId, 'server');
                $this->touch($serverId, 'server', true);
                $body = $this->next($serverId, 's', null, $repeatLast);
                return $body === '' ? '' : 'NextMessageForServer:' . $body;
            case 'GetNextMessageForClient':
                $serverId = relay_id($fields, 'ServerId');
                $clientId = relay_id($fields, 'ClientId');
                if ($this->status($serverId) === null) {
                    return '';
                }
                $this->claim($serverId, 'client:' . $clientId);
                $this->touch($serverId, 'client:' . $clientId);
                $body = $this->next($serverId, 'c', $clientId, $repeatLast);
                return $body === '' ? '' : 'NextMessageForClient:' . $body;
            case 'SendMessageToServer':
            case 'SendMessageToClient':
                $serverId = relay_id($fields, 'ServerId');
                $clientId = relay_id($fields, 'ClientId');
                $number = relay_message($fields['Data'], $serverId, $clientId);
                $this->requireGame($serverId);
                $toServer = $fields['Operation'] === 'SendMessageToServer';
                // A send to a client comes from the server side; a send to the server from the
                // client it names (the host's own start message names no client: ffffffff).
                $this->claim($serverId, $toServer ? 'client:' . $clientId : 'server');
                $this->store($serverId, $toServer ? 's' : 'c', $clientId, $number, $fields['Data']);
                if (!$toServer) {
                    $this->touch($serverId, 'server', true);
                } elseif ($clientId !== 'ffffffff') {
                    $this->touch($serverId, 'client:' . $clientId, true);
                }
                return '';
            case 'PostNewServerStatus':
                $serverId = relay_id($fields, 'ServerId');
                if ($fields['Data'] !== 'game_started' && $fields['Data'] !== 'lobby') {
                    throw new RelayRefusal('bad Data');
                }
                $this->requireGame($serverId);
                $this->claim($serverId, 'server');
                $this->run('UPDATE games SET status = ? WHERE server_id = ?', [$fields['Data'], $serverId]);
                $this->touch($serverId, 'server', true);
                return '';
            case 'GetWebServersOnConnectMessage':
                return 'WebServersOnConnectMessage:' . $this->settings['connect_message'];
            case 'GetKeepAliveStatus':
                $serverId = relay_id($fields, 'ServerId');
                $clientId = relay_id($fields, 'ClientId');
                if ($this->status($serverId) === null) {
                    return 'KeepAliveStatus:PlayerHasDropped';
                }
                $this->claim($serverId, 'client:' . $clientId);
                $this->touch($serverId, 'client:' . $clientId);
                $silent = $this->run('SELECT COUNT(*) FROM peers WHERE server_id = ? AND last_seen < ? AND sent = 1',
                    [$serverId, $this->now - $this->settings['drop_after']])->fetchColumn();
                return (int)$silent > 0 ? 'KeepAliveStatus:PlayerHasDropped' : 'KeepAliveStatus:Ok';
            case 'GetIsServerNameTaken':
                $taken = $this->status(relay_id($fields, 'ServerId')) !== null;
                return 'IsServerNameTaken=' . ($taken ? 'true' : 'false');
            case 'GetServerStatus':
                return 'ServerStatus=' . ($this->status(relay_id($fields, 'ServerId')) ?? 'noserver');
        }
        throw new RelayRefusal('unknown Operation');
    }

    // Test-only faults, "name=P" or "name=P:S": each request is struck with P percent odds, drawn
    // from a hash of the request count, so a run is repeatable and no poll step is always hit.
    public function faults(string $spec): array
    {
        $struck = [];
        if ($spec === '') {
            return $struck;
        }
        $this->run('INSERT INTO counters (name, value) VALUES (?, 1) ON CONFLICT (name) DO UPDATE SET value = value + 1', ['requests']);
        $count = (int)$this->run('SELECT value FROM counters WHERE name = ?', ['requests'])->fetchColumn();
        foreach (explode(',', $spec) as $item) {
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
        $db = relay_open($settings['db']);
        $relay = new Relay($db, $settings, (string)($_SERVER['REMOTE_ADDR'] ?? ''));
        $db->exec('BEGIN IMMEDIATE');
        $faults = $relay->faults($settings['faults']);
        if (isset($faults['refuse'])) {
            // Fails before doing anything (the fault counter still moves on).
            $db->exec('COMMIT');
            relay_reply(500, 'injected failure');
            return;
        }
        $relay->expire();
        $body = $relay->handle($fields, isset($faults['dup']));
        $db->exec('COMMIT');
    } catch (RelayRefusal $refusal) {
        if (isset($db) && $db->inTransaction()) {
            $db->exec('ROLLBACK');
        }
        relay_reply($refusal->getCode() ?: 400, $refusal->getMessage());
        return;
    } catch (Throwable $error) {
        if (isset($db) && $db->inTransaction()) {
            $db->exec('ROLLBACK');
        }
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
