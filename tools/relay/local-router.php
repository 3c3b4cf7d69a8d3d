<?php
// PHP's built-in server runs this for every request (run-local.sh): only the relay script answers,
// every other path gets 404, so nothing else of this folder is ever served.
declare(strict_types=1);

$path = parse_url((string)($_SERVER['REQUEST_URI'] ?? '/'), PHP_URL_PATH);
if ($path === '/Vorstal.php') {
    require __DIR__ . '/Vorstal.php';
    return true;
}
http_response_code(404);
header('Content-Type: text/plain; charset=utf-8');
echo 'not found';
return true;
