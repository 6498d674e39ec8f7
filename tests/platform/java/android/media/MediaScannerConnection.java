package android.media;

import android.content.Context;
import android.net.Uri;
import org.tumbletop.testhost.HostLog;

/** Stands in for the media scanner: records what it was asked to index. */
public final class MediaScannerConnection {
    public interface OnScanCompletedListener {
        void onScanCompleted(String path, Uri uri);
    }

    public static void scanFile(Context context, String[] paths, String[] mimeTypes, OnScanCompletedListener done) {
        HostLog.record("scanFile " + String.join(",", paths) + " " + String.join(",", mimeTypes));
    }
}
