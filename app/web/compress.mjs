// Writes NAME.gz and NAME.br beside each named file of the site, for web servers that send a
// file's pre-compressed copy (nginx gzip_static/brotli_static, Apache with MultiViews or
// rewrite rules, scripts/web). Usage: node compress.mjs FOLDER NAME...
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const [folder, ...names] = process.argv.slice(2);
for (const name of names) {
  const body = readFileSync(join(folder, name));
  writeFileSync(join(folder, name + ".gz"), gzipSync(body, { level: 9 }));
  writeFileSync(
    join(folder, name + ".br"),
    brotliCompressSync(body, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
      },
    }),
  );
}
