package org.tumbletop.engine;

import android.annotation.TargetApi;
import android.app.Activity;
import android.content.ContentResolver;
import android.content.ContentValues;
import android.media.MediaScannerConnection;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The game's pictures into the device's photo gallery, whole or not at all.
 * From Android 10 through the media store: the entry is made pending
 * (invisible to the photo app), the picture copied into it, and only then
 * published; a failure removes the entry. Before Android 10 the file is
 * copied under a hidden name into the public folder, renamed into place and
 * handed to the media scanner. The game calls save through JNI and keeps its
 * private copy until save returns.
 */
public final class GalleryStore {
    private GalleryStore() {}

    /**
     * Copies the PNG at sourcePath into the gallery folder (relative to the
     * shared storage, "DCIM/Lumora/") as displayName; throws on any failure,
     * leaving nothing behind.
     */
    public static void save(Activity activity, String sourcePath, String folder, String displayName)
            throws IOException {
        if (Build.VERSION.SDK_INT >= 29) {
            saveToMediaStore(activity.getContentResolver(), sourcePath, folder, displayName);
        } else {
            saveToFolder(activity, sourcePath, folder, displayName);
        }
    }

    @TargetApi(29)
    private static void saveToMediaStore(ContentResolver resolver, String sourcePath, String folder,
            String displayName) throws IOException {
        ContentValues values = new ContentValues();
        values.put(MediaStore.MediaColumns.DISPLAY_NAME, displayName);
        values.put(MediaStore.MediaColumns.MIME_TYPE, "image/png");
        values.put(MediaStore.MediaColumns.RELATIVE_PATH, folder);
        values.put(MediaStore.MediaColumns.IS_PENDING, 1);
        Uri item = resolver.insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, values);
        if (item == null) throw new IOException("the media store made no entry for " + displayName);
        try {
            try (OutputStream out = resolver.openOutputStream(item)) {
                if (out == null) throw new IOException("the media store gave no stream for " + displayName);
                copy(sourcePath, out);
            }
            values.clear();
            values.put(MediaStore.MediaColumns.IS_PENDING, 0);
            if (resolver.update(item, values, null, null) != 1) {
                throw new IOException("the media store did not publish " + displayName);
            }
        } catch (IOException | RuntimeException e) {
            resolver.delete(item, null, null);
            throw e;
        }
    }

    private static void saveToFolder(Activity activity, String sourcePath, String folder, String displayName)
            throws IOException {
        File dir = new File(Environment.getExternalStorageDirectory(), folder);
        if (!dir.isDirectory() && !dir.mkdirs()) throw new IOException("cannot create " + dir);
        File target = new File(dir, displayName);
        File hidden = new File(dir, "." + displayName + ".part");
        try {
            try (FileOutputStream out = new FileOutputStream(hidden)) {
                copy(sourcePath, out);
                out.getFD().sync();
            }
            if (target.exists()) throw new IOException(target + " already exists");
            if (!hidden.renameTo(target)) throw new IOException("cannot rename " + hidden + " to " + target);
        } finally {
            hidden.delete();
        }
        MediaScannerConnection.scanFile(activity, new String[] {target.getPath()}, new String[] {"image/png"}, null);
    }

    private static void copy(String sourcePath, OutputStream out) throws IOException {
        try (InputStream in = new FileInputStream(sourcePath)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
        }
    }
}
