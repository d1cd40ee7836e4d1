// Packs a PNG's image data again with zlib's strongest setting, in place, and keeps every other
// chunk as it is. The sheets' own PNG writer packs quickly but loosely; for the web page, where
// every byte is downloaded, this takes a fifth off the sprite sheets.
// Usage: node deflate-png.mjs FILE.png
import { readFileSync, writeFileSync } from "node:fs";
import { deflateSync, inflateSync, crc32 } from "node:zlib";

const path = process.argv[2];
const png = readFileSync(path);
const signature = png.subarray(0, 8);
const chunks = [];
const imageData = [];
for (let at = 8; at < png.length; ) {
  const length = png.readUInt32BE(at);
  const type = png.toString("latin1", at + 4, at + 8);
  const data = png.subarray(at + 8, at + 8 + length);
  if (type === "IDAT") {
    if (imageData.length === 0) chunks.push({ type: "IDAT", data: null });
    imageData.push(data);
  } else {
    chunks.push({ type, data });
  }
  at += 12 + length;
}
if (imageData.length === 0) {
  console.error(`${path}: no image data`);
  process.exit(1);
}
const packed = deflateSync(inflateSync(Buffer.concat(imageData)), { level: 9, memLevel: 9 });

const chunk = (type, data) => {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "latin1");
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])) >>> 0, 0);
  return Buffer.concat([head, data, tail]);
};
const out = [signature, ...chunks.map((c) => chunk(c.type, c.data ?? packed))];
writeFileSync(path, Buffer.concat(out));
