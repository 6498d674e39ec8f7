package android.content;

/** Stands in for android.content.Context: the media store's resolver. */
public class Context {
    private final ContentResolver resolver = new ContentResolver();

    public ContentResolver getContentResolver() {
        return resolver;
    }
}
