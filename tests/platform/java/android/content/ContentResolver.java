package android.content;

import android.net.Uri;
import java.io.File;
import java.io.FileOutputStream;
import java.io.FilterOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.util.HashMap;
import java.util.Map;
import org.tumbletop.testhost.HostLog;

/**
 * Stands in for the media store behind a content resolver. Each entry's
 * bytes go to a file in `storage`: under a hidden name while it is pending,
 * under its display name once published. `failing` names the step that
 * fails ("insert", "write" after `bytesBeforeFailure` bytes, "update"), as
 * a full or broken storage would.
 */
public class ContentResolver {
    public static File storage = new File(".");
    public static String failing = "";
    public static long bytesBeforeFailure = 0;

    private static final class Entry {
        String name;
        boolean pending;
        File file;
    }

    private final Map<String, Entry> entries = new HashMap<>();
    private int next = 1;

    public Uri insert(Uri table, ContentValues values) {
        HostLog.record("insert " + table + " " + values);
        if (failing.equals("insert")) return null;
        Entry entry = new Entry();
        entry.name = (String) values.get("_display_name");
        entry.pending = Integer.valueOf(1).equals(values.get("is_pending"));
        entry.file = new File(storage, entry.pending ? ".pending-" + entry.name : entry.name);
        String uri = table + "/" + next++;
        entries.put(uri, entry);
        return Uri.parse(uri);
    }

    public OutputStream openOutputStream(Uri uri) throws IOException {
        Entry entry = entries.get(uri.toString());
        if (entry == null) return null;
        return new FilterOutputStream(new FileOutputStream(entry.file)) {
            private long written = 0;

            @Override
            public void write(byte[] b, int off, int len) throws IOException {
                if (failing.equals("write") && written + len > bytesBeforeFailure) {
                    int room = (int) (bytesBeforeFailure - written);
                    out.write(b, off, room);
                    written += room;
                    throw new IOException("No space left on device");
                }
                out.write(b, off, len);
                written += len;
            }

            @Override
            public void close() throws IOException {
                HostLog.record("wrote " + written + " bytes to " + uri);
                super.close();
            }
        };
    }

    public int update(Uri uri, ContentValues values, String where, String[] whereArgs) {
        HostLog.record("update " + uri + " " + values);
        Entry entry = entries.get(uri.toString());
        if (entry == null || failing.equals("update")) return 0;
        if (Integer.valueOf(0).equals(values.get("is_pending")) && entry.pending) {
            File published = new File(storage, entry.name);
            if (!entry.file.renameTo(published)) return 0;
            entry.file = published;
            entry.pending = false;
        }
        return 1;
    }

    public int delete(Uri uri, String where, String[] whereArgs) {
        HostLog.record("delete " + uri);
        Entry entry = entries.remove(uri.toString());
        if (entry == null) return 0;
        entry.file.delete();
        return 1;
    }
}
